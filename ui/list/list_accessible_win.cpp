// The list window for screen readers: an accessible list (IAccessible) of the upcoming lines,
// one simple child per line with the entry's name, the date and relative texts the tooltip
// shows, the list-item role and the focused and selected states of the focus line.
//
// Clients may keep the object after the window is gone: it holds only the window handle and
// reads the window's state at each call, failing once the window has been destroyed.
#include "ui/list/list_window_win.h"

#include <windows.h>
#include <oleacc.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display_texts.h"

namespace {

constexpr UINT kNameCodePage = 1252;

BSTR wideText(const std::string& text) {
    if (text.empty()) {
        return SysAllocString(L"");
    }
    const int length = static_cast<int>(std::min<size_t>(text.size(), INT_MAX / 2));
    const int wide = MultiByteToWideChar(kNameCodePage, 0, text.data(), length, nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
    if (result != nullptr) {
        MultiByteToWideChar(kNameCodePage, 0, text.data(), length, result, wide);
    }
    return result;
}

VARIANT childVariant(LONG child) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

class ListAccessible final : public IAccessible {
  public:
    explicit ListAccessible(HWND window) : window_(window) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: the object is reached through its vtable only.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) {
            return E_POINTER;
        }
        *parent = nullptr;
        if (!alive()) {
            return E_FAIL;
        }
        return CreateStdAccessibleObject(window_, OBJID_WINDOW, IID_IDispatch,
                                         reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = alive() ? lineCount() : 0;
        return alive() ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        // The lines are simple elements of this object, not objects of their own.
        return entryOf(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return text(child, name, [this](const Entry* entry) {
            if (entry != nullptr) {
                return entry->name;
            }
            char caption[256] = {};
            GetWindowTextA(window_, caption, sizeof caption);
            return std::string(caption);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return description(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return description(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) {
            return E_POINTER;
        }
        VariantInit(role);
        if (!isSelf(child) && entryOf(child) == nullptr) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        role->lVal = isSelf(child) ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) {
            return E_POINTER;
        }
        VariantInit(state);
        ListWindow* w = windowState();
        if (w == nullptr) {
            return E_FAIL;
        }
        const bool focused = GetFocus() == window_;
        LONG flags = 0;
        if (isSelf(child)) {
            flags =
                STATE_SYSTEM_FOCUSABLE | (focused && focusRow(*w) < 0 ? STATE_SYSTEM_FOCUSED : 0);
        } else if (entryOf(child) != nullptr) {
            flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_READONLY;
            if (child.lVal - 1 == focusRow(*w)) {
                flags |= STATE_SYSTEM_SELECTED | (focused ? STATE_SYSTEM_FOCUSED : 0);
            }
        } else {
            return E_INVALIDARG;
        }
        state->vt = VT_I4;
        state->lVal = flags;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return noText(help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file != nullptr) {
            *file = nullptr;
        }
        if (topic != nullptr) {
            *topic = 0;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        return noText(shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) {
            return E_POINTER;
        }
        VariantInit(focus);
        ListWindow* w = windowState();
        if (w == nullptr) {
            return E_FAIL;
        }
        if (GetFocus() != window_) {
            return S_FALSE;
        }
        const int row = focusRow(*w);
        *focus = childVariant(row >= 0 ? row + 1 : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) {
            return E_POINTER;
        }
        VariantInit(selection);
        ListWindow* w = windowState();
        if (w == nullptr) {
            return E_FAIL;
        }
        const int row = focusRow(*w);
        if (row < 0) {
            return S_FALSE;
        }
        *selection = childVariant(row + 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override {
        return noText(action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
            return E_POINTER;
        }
        ListWindow* w = windowState();
        if (w == nullptr) {
            return E_FAIL;
        }
        RECT client;
        GetClientRect(window_, &client);
        if (!isSelf(child)) {
            if (entryOf(child) == nullptr) {
                return E_INVALIDARG;
            }
            client.top = lineTop(child.lVal - 1, w->lineHeight);
            client.bottom = client.top + w->lineHeight;
        }
        POINT corner = {client.left, client.top};
        ClientToScreen(window_, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = client.right - client.left;
        *height = client.bottom - client.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) {
            return E_POINTER;
        }
        VariantInit(end);
        if (!alive()) {
            return E_FAIL;
        }
        const LONG count = lineCount();
        LONG target = 0;
        if (isSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD) {
                target = 1;
            } else if (direction == NAVDIR_LASTCHILD) {
                target = count;
            }
        } else if (entryOf(start) != nullptr) {
            if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) {
                target = start.lVal + 1;
            } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) {
                target = start.lVal - 1;
            }
        } else {
            return E_INVALIDARG;
        }
        if (target < 1 || target > count) {
            return S_FALSE;
        }
        *end = childVariant(target);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        if (child == nullptr) {
            return E_POINTER;
        }
        VariantInit(child);
        ListWindow* w = windowState();
        if (w == nullptr) {
            return E_FAIL;
        }
        POINT point = {x, y};
        ScreenToClient(window_, &point);
        RECT client;
        GetClientRect(window_, &client);
        if (!PtInRect(&client, point)) {
            return S_FALSE;
        }
        const int row = lineAtY(point.y - 1, w->lineHeight, lineCount());
        *child = childVariant(row >= 0 ? row + 1 : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    ListWindow* windowState() const {
        if (!IsWindow(window_)) {
            return nullptr;
        }
        auto* w = reinterpret_cast<ListWindow*>(GetWindowLongPtrA(window_, GWLP_USERDATA));
        return w != nullptr && w->window == window_ && w->context != nullptr ? w : nullptr;
    }
    bool alive() const { return windowState() != nullptr; }
    LONG lineCount() const {
        const ListWindow* w = windowState();
        return w != nullptr ? static_cast<LONG>(
                                  std::min<size_t>(w->context->list.upcoming.size(), LONG_MAX - 1))
                            : 0;
    }
    static bool isSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // The entry of a child id (1 for the first line), null for CHILDID_SELF or no such line.
    const Entry* entryOf(const VARIANT& child) const {
        const ListWindow* w = windowState();
        if (w == nullptr || child.vt != VT_I4 || child.lVal < 1) {
            return nullptr;
        }
        const std::vector<Entry*>& lines = w->context->list.upcoming;
        const size_t index = static_cast<size_t>(child.lVal) - 1;
        return index < lines.size() ? lines[index] : nullptr;
    }
    template <typename Compose>
    HRESULT text(const VARIANT& child, BSTR* out, Compose compose) const {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (!alive()) {
            return E_FAIL;
        }
        const Entry* entry = entryOf(child);
        if (entry == nullptr && !isSelf(child)) {
            return E_INVALIDARG;
        }
        *out = wideText(compose(entry));
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    // "3/1/1980, Today, 47": what the line's tooltip says, on one line.
    HRESULT description(const VARIANT& child, BSTR* out) const {
        if (isSelf(child)) {
            return noText(out);
        }
        return text(child, out, [this](const Entry* entry) {
            std::ostringstream line;
            describeEntry(line, *entry, ", ", windowState()->context->textContext());
            return line.str();
        });
    }
    static HRESULT noText(BSTR* out) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        return S_FALSE;
    }

    HWND window_;
    LONG references_ = 1;
};

} // namespace

LRESULT answerAccessibility(ListWindow& w, WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) {
        return DefWindowProcA(w.window, WM_GETOBJECT, wParam, lParam);
    }
    auto* object = new ListAccessible(w.window);
    const LRESULT result = LresultFromObject(IID_IAccessible, wParam, object);
    object->Release();
    return result;
}

void announceLinesChanged(const ListWindow& w) {
    NotifyWinEvent(EVENT_OBJECT_REORDER, w.window, OBJID_CLIENT, CHILDID_SELF);
}

void announceFocus(const ListWindow& w) {
    const int row = focusRow(w);
    if (row >= 0 && GetFocus() == w.window) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, w.window, OBJID_CLIENT, row + 1);
        NotifyWinEvent(EVENT_OBJECT_SELECTION, w.window, OBJID_CLIENT, row + 1);
    }
}
