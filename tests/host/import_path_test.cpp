// The import path that velcast and a second instance send: both resolve a relative path
// against their own folder by one rule, and keep the quotes the receiver removes.
#include "doctest.h"

#include <string>

#include "protocol/import_path.h"

namespace {

// Stands in for GetFullPathNameA with the current folder C:\work; "fail" cannot be resolved.
std::string fakeFullPath(const std::string& path) {
    if (path == "fail") {
        return std::string();
    }
    return "C:\\work\\" + path;
}

} // namespace

TEST_CASE("import paths: relative ones are made absolute by the sender") {
    struct Row {
        const char* given;
        const char* sent;
    };
    const Row rows[] = {
        {"list.xml", "C:\\work\\list.xml"},
        {"sub\\list.csv", "C:\\work\\sub\\list.csv"},
        {"..\\list.crd", "C:\\work\\..\\list.crd"},
        // Drive-relative and rooted paths depend on the sender's current folder as well.
        {"D:list.xml", "C:\\work\\D:list.xml"},
        {"\\list.xml", "C:\\work\\\\list.xml"},
        // Resolved inside the quotes, which stay for the receiver to remove.
        {"\"my list.xml\"", "\"C:\\work\\my list.xml\""},
        // Unchanged: fully qualified, also after the blank of a second separator.
        {"C:\\my files\\a.xml", "C:\\my files\\a.xml"},
        {"c:/a.xml", "c:/a.xml"},
        {"\\\\server\\share\\a.xml", "\\\\server\\share\\a.xml"},
        {"\"C:\\my files\\a.xml\"", "\"C:\\my files\\a.xml\""},
        {" C:\\a.xml", " C:\\a.xml"},
        // Unchanged: nothing to resolve, or no file name the receiver could open.
        {"\"\"", "\"\""},
        {"\"list.xml", "\"list.xml"},
        {"a\"b.xml", "a\"b.xml"},
        {"fail", "fail"},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.given));
        CHECK(protocol::absoluteImportPath(r.given, fakeFullPath) == r.sent);
    }
}
