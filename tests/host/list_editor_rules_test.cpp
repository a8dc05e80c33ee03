// The list editor's sort codes and comparators, its column widths and its resizing.
#include "doctest.h"

#include "fakes.h"
#include "ui/dialogs/list_editor_rules.h"

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

TEST_CASE("the comparators sort by name bytes, by month and day, or by type code") {
    const Entry anna = testEntry("Anna", 1970, 5, 3, 0);
    const Entry annabel = testEntry("Annabel", 1999, 5, 3, 1);
    const Entry bert = testEntry("bert", 1980, 1, 31, 8);
    const Entry zoe = testEntry("Zoe", 2001, 12, 1, 7);
    struct Row {
        const char* what;
        const Entry& a;
        const Entry& b;
        uint32_t code;
        int expected;
    };
    const Row rows[] = {
        {"a prefix sorts first", anna, annabel, 0, -1},
        {"bytes: capitals before small letters", zoe, bert, 0, -1},
        {"descending by name", anna, annabel, 3, 1},
        {"3 May of two years compare equal", anna, annabel, 1, 0},
        {"31 January before 3 May", bert, anna, 1, -1},
        {"descending by date", bert, anna, 4, 1},
        {"yearly (8) after don't remind (7)", bert, zoe, 2, 1},
        {"descending by type", anna, annabel, 5, 1},
        {"the same row", zoe, zoe, 2, 0},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        CHECK(sign(compareEditorRows(row.a, row.b, row.code)) == row.expected);
    }
}

TEST_CASE("a column click turns the direction round or sorts ascending by the new column") {
    const uint32_t cases[][3] = {
        // code, clicked column, new code
        {1, 1, 4}, {4, 1, 1}, {4, 0, 0}, {0, 0, 3}, {3, 2, 2}, {5, 2, 2}, {2, 2, 5}, {0, 1, 1},
    };
    for (const auto& c : cases) {
        CAPTURE(c[0]);
        CAPTURE(c[1]);
        CHECK(sortCodeAfterClick(c[0], static_cast<int>(c[1])) == c[2]);
    }
}

TEST_CASE("the columns take two quarters and two single quarters, Type at least its widest text") {
    struct Row {
        const char* what;
        int client, bar;
        bool shown;
        int typeText;
        EditorColumnWidths expected;
    };
    const Row rows[] = {
        {"room for a bar to come", 419, 17, false, 60, {200, 100, 100}},
        {"a shown bar is not taken off twice", 402, 17, true, 60, {200, 100, 100}},
        {"Type widened from Name", 380, 17, false, 101, {169, 90, 101}},
        {"Name keeps a quarter", 200, 17, false, 150, {45, 45, 90}},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        const EditorColumnWidths widths =
            editorColumnWidths(row.client, row.bar, row.shown, row.typeText);
        CHECK(widths.name == row.expected.name);
        CHECK(widths.date == row.expected.date);
        CHECK(widths.type == row.expected.type);
    }
}

TEST_CASE("the table grows, the side buttons keep their right distance and OK its corner") {
    const ControlBox table{7, 7, 300, 200};
    const ControlBox button{310, 7, 370, 30};
    const ControlBox ok{310, 180, 370, 203};
    const ControlBox grown = followResize(table, Anchoring::Grow, 40, 25);
    CHECK((grown.left == 7 && grown.top == 7 && grown.right == 340 && grown.bottom == 225));
    const ControlBox moved = followResize(button, Anchoring::Right, 40, 25);
    CHECK((moved.left == 350 && moved.top == 7 && moved.right == 410 && moved.bottom == 30));
    const ControlBox corner = followResize(ok, Anchoring::BottomRight, -10, 25);
    CHECK((corner.left == 300 && corner.top == 205 && corner.right == 360 && corner.bottom == 228));
}
