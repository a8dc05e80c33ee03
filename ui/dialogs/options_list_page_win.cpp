// The options sheet's List page: the days the list shows and colours, and the warning and
// today colours, picked in the platform's colour chooser and shown in two swatches.
#include "ui/dialogs/options_sheet_win.h"

#include <commdlg.h>

#include "settings/settings.h"
#include "ui/dialogs/number_field_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

// The colour chooser's custom colours, kept for the whole run: a grey ramp from black at first.
COLORREF gCustomColours[16] = {0x000000, 0x101010, 0x202020, 0x303030, 0x404040, 0x505050,
                               0x606060, 0x707070, 0x808080, 0x909090, 0xA0A0A0, 0xB0B0B0,
                               0xC0C0C0, 0xD0D0D0, 0xE0E0E0, 0xF0F0F0};

void paintSwatch(HWND page, OwnedBrush& brush, uint32_t colour, int swatchId) {
    brush.reset(CreateSolidBrush(colour));
    InvalidateRect(GetDlgItem(page, swatchId), nullptr, TRUE);
}

// The chooser on the working colour, fully open; true when the user took a colour.
bool chooseColour(HWND page, uint32_t& colour) {
    CHOOSECOLORA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = page;
    choice.rgbResult = colour;
    choice.lpCustColors = gCustomColours;
    choice.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&choice)) {
        return false;
    }
    colour = choice.rgbResult;
    return true;
}

bool onInit(HWND page, OptionsSheetState& state) {
    const struct {
        int edit, spin;
        int32_t days;
    } counts[] = {
        {IDC_OPTIONS_LIST_SHOW_DAYS, IDC_OPTIONS_LIST_SHOW_SPIN, state.values.generalWarning},
        {IDC_OPTIONS_LIST_COLOR_DAYS, IDC_OPTIONS_LIST_COLOR_SPIN, state.values.hotWarning},
    };
    for (const auto& count : counts) {
        limitEditText(page, count.edit, 3);
        setUpDownRange(page, count.spin, 0, kMaxSettingDays);
        setUpDownPosition(page, count.spin, count.days);
    }
    paintSwatch(page, state.warningBrush, state.values.warningColor,
                IDC_OPTIONS_LIST_WARNING_SWATCH);
    paintSwatch(page, state.todayBrush, state.values.todayColor, IDC_OPTIONS_LIST_TODAY_SWATCH);
    return true;
}

bool onCommand(HWND page, OptionsSheetState& state, int id, int code) {
    if (code == EN_CHANGE &&
        (id == IDC_OPTIONS_LIST_SHOW_DAYS || id == IDC_OPTIONS_LIST_COLOR_DAYS)) {
        state.numberWarning.hide();
        return true;
    }
    if (code != BN_CLICKED) {
        return false;
    }
    if (id == IDC_OPTIONS_LIST_WARNING_COLOR) {
        if (chooseColour(page, state.values.warningColor)) {
            paintSwatch(page, state.warningBrush, state.values.warningColor,
                        IDC_OPTIONS_LIST_WARNING_SWATCH);
        }
        return true;
    }
    if (id == IDC_OPTIONS_LIST_TODAY_COLOR) {
        if (chooseColour(page, state.values.todayColor)) {
            paintSwatch(page, state.todayBrush, state.values.todayColor,
                        IDC_OPTIONS_LIST_TODAY_SWATCH);
        }
        return true;
    }
    return false;
}

// A swatch: a sunken frame around a solid area of its colour.
bool onMessage(HWND, OptionsSheetState& state, UINT message, WPARAM, LPARAM lParam,
               INT_PTR& result) {
    if (message != WM_DRAWITEM) {
        return false;
    }
    const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    HBRUSH brush = nullptr;
    if (item.CtlID == IDC_OPTIONS_LIST_WARNING_SWATCH) {
        brush = state.warningBrush.get();
    } else if (item.CtlID == IDC_OPTIONS_LIST_TODAY_SWATCH) {
        brush = state.todayBrush.get();
    } else {
        return false;
    }
    RECT area = item.rcItem;
    DrawEdge(item.hDC, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (brush != nullptr) {
        FillRect(item.hDC, &area, brush);
    }
    result = TRUE;
    return true;
}

bool onApply(HWND page, OptionsSheetState& state) {
    int show = 0;
    int colour = 0;
    if (!takeNumberField(page, IDC_OPTIONS_LIST_SHOW_SPIN, IDC_OPTIONS_LIST_SHOW_DAYS,
                         state.values.generalWarning, state.numberWarning, show) ||
        !takeNumberField(page, IDC_OPTIONS_LIST_COLOR_SPIN, IDC_OPTIONS_LIST_COLOR_DAYS,
                         state.values.hotWarning, state.numberWarning, colour)) {
        return false;
    }
    state.numberWarning.hide();
    state.values.generalWarning = show;
    state.values.hotWarning = colour;
    return true;
}

bool onNotify(HWND page, OptionsSheetState& state, NMHDR& header, LRESULT& result) {
    return hideNumberBalloonOnNotify(page, header, state.numberWarning, result);
}

} // namespace

const DialogHandlers<OptionsSheetState> kOptionsListPage = [] {
    DialogHandlers<OptionsSheetState> h;
    h.onInit = onInit;
    h.onCommand = onCommand;
    h.onMessage = onMessage;
    h.onNotify = onNotify;
    h.onApply = onApply;
    return h;
}();
