// The database file: location, the byte layout the writer produces, loading (the fixed
// layout and any other text), hostile counts, and the save/load round trip.
#include "doctest.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/database_text.h"
#include "storage/std_file_output.h"
#include "storage/xml_tree.h"
#include "storage_fakes.h"

namespace {

Entry makeEntry(const std::string& name, int d, int m, int y, ReminderType type) {
    Entry e = newEntry(FakeEnvironment::dateTime(2003, 3, 20, 9, 30));
    e.name = name;
    e.day = static_cast<uint16_t>(d);
    e.month = static_cast<uint16_t>(m);
    e.year = static_cast<uint16_t>(y);
    e.type = static_cast<int32_t>(type);
    return e;
}

// The three entries of the fixture three_entries.xml: a year-unknown birthday, one with its
// own anchor (forever) and a mail stamp, and a Once entry.
std::vector<Entry> threeEntries() {
    Entry anna = makeEntry("Anna", 3, 4, 1970, ReminderType::Birthday);
    anna.yearUnknown = true;
    Entry ben = makeEntry("Ben <Jr>", 1, 12, 1985, ReminderType::Yearly);
    ben.localAnchorEnable = true;
    ben.localAnchorDays = -1;
    ben.timebaseMail = 2003;
    ben.timebaseAnchor = FakeEnvironment::dateTime(2003, 1, 1, 7);
    Entry cleo = makeEntry("Cleo", 29, 2, 2000, ReminderType::Once);
    cleo.localAnchorEnable = true;
    cleo.localAnchorDays = 5;
    cleo.timebaseAnchor = FakeEnvironment::dateTime(2003, 2, 28, 23);
    return {anna, ben, cleo};
}

std::string describe(const Entry& e) {
    std::ostringstream out;
    out << '[' << e.name << "] " << e.day << '.' << e.month << '.' << e.year << " type " << e.type
        << " yu " << e.yearUnknown << " anchor " << e.localAnchorEnable << '/' << e.localAnchorDays
        << " mail " << e.timebaseMail << " base " << e.timebaseAnchor.day << '.'
        << e.timebaseAnchor.month << '.' << e.timebaseAnchor.year << ' ' << e.timebaseAnchor.hour
        << ':' << e.timebaseAnchor.minute;
    return out.str();
}

// One line per entry.
std::string describeAll(const ReminderList& list) {
    std::string out;
    for (const Entry& e : list.entries()) {
        out += describe(e) + "\n";
    }
    return out;
}

std::string lines(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) {
        out += e + "\n";
    }
    return out;
}

std::string writtenText(const std::vector<Entry>& entries, int32_t count) {
    MemoryFiles files;
    RecordingPrompt prompt;
    DatabaseWriter writer(files, prompt, "db.xml", false);
    writer.beginEntries(count);
    for (const Entry& e : entries) {
        writer.writeEntry(e);
    }
    writer.endEntries();
    writer.close();
    return files.files["db.xml"];
}

// The tree the database writer describes, built with the path setters and written by the
// XML writer.
std::string textThroughTree(const std::vector<Entry>& entries) {
    XmlTree tree;
    setInt(tree, "Dates:Entries", static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const std::string p = "Dates:Entry" + std::to_string(i);
        setString(tree, p + ":Name", e.name);
        setInt(tree, p + ":Type", e.type);
        setUInt16(tree, p + ":Date:Day", e.day);
        setUInt16(tree, p + ":Date:Month", e.month);
        setUInt16(tree, p + ":Date:Year", e.year);
        setBool(tree, p + ":Date:YearUnknown", e.yearUnknown);
        setBool(tree, p + ":LocalAnchor:Enable", e.localAnchorEnable);
        setInt16(tree, p + ":LocalAnchor:Days", e.localAnchorDays);
        setUInt16(tree, p + ":Timebase:Anchor:Day", e.timebaseAnchor.day);
        setUInt16(tree, p + ":Timebase:Anchor:Month", e.timebaseAnchor.month);
        setUInt16(tree, p + ":Timebase:Anchor:Year", e.timebaseAnchor.year);
        setUInt16(tree, p + ":Timebase:Mail", e.timebaseMail);
    }
    std::string out;
    write(tree, out);
    return out;
}

struct Loader : StorageFixture {
    DatabaseReadResult text(const std::string& text) { return addDatabaseEntries(list, text); }
};

} // namespace

TEST_CASE("database location: the folder part of the setting") {
    struct Row {
        const char* setting;
        const char* file;
        const char* old;
    };
    const Row rows[] = {
        {"C:\\Data\\", "C:\\Data\\Reminder Dates.xml", "C:\\Data\\Tallymoon Database"},
        {"C:\\Users\\a\\Local Settings", "C:\\Users\\a\\Reminder Dates.xml",
         "C:\\Users\\a\\Tallymoon Database"},
        {"D:\\", "D:\\Reminder Dates.xml", "D:\\Tallymoon Database"},
        {"nowhere", "Reminder Dates.xml", "Tallymoon Database"},
    };
    for (const Row& row : rows) {
        CHECK(databaseFilePath(row.setting) == row.file);
        CHECK(oldDatabasePath(row.setting) == row.old);
    }
}

TEST_CASE("database writer: the layout byte for byte") {
    const std::vector<Entry> entries = threeEntries();
    const std::string text = writtenText(entries, 3);
    CHECK(text == readFixture("three_entries.xml"));
    CHECK(text == textThroughTree(entries));

    SUBCASE("an empty list") {
        CHECK(writtenText({}, 0) == "<Dates>\n\t<Entries>0</Entries>\n</Dates>\n");
    }
    SUBCASE("the count is stored as given") {
        const std::string t = writtenText({entries[0]}, 5);
        CHECK(t.rfind("<Dates>\n\t<Entries>5</Entries>\n\t<Entry0>\n", 0) == 0);
    }
    SUBCASE("names are written as the XML writer writes them") {
        std::vector<Entry> odd = entries;
        odd[0].name = "";
        odd[1].name = "a&lt;b <<c> & d\n\tline";
        odd[2].name = "</Name>";
        odd.push_back(odd[0]);
        odd.back().name = std::string(300, 'x');
        odd.push_back(odd[0]);
        odd.back().name = std::string(300, 'y') + "<";
        odd.back().type = -2147483647 - 1;
        odd.back().localAnchorDays = -32768;
        CHECK(writtenText(odd, 5) == textThroughTree(odd));
    }
    SUBCASE("a count set after entries still comes first, a second count replaces it") {
        MemoryFiles files;
        RecordingPrompt prompt;
        DatabaseWriter writer(files, prompt, "db.xml", false);
        writer.writeEntry(entries[0]);
        writer.beginEntries(7);
        writer.beginEntries(1);
        writer.endEntries();
        writer.close();
        CHECK(files.files["db.xml"] == writtenText({entries[0]}, 1));
    }
}

TEST_CASE("database load: the fields, their defaults and the anchor rule") {
    Loader in;
    const DatabaseReadResult r = in.text(readFixture("three_entries.xml"));
    CHECK(r.announced == 3);
    CHECK(r.ignored == 0);
    // The anchor keeps the file's date with the hour 18; minutes are those of the load.
    CHECK(describeAll(in.list) ==
          lines({"[Anna] 3.4.1970 type 0 yu 1 anchor 0/0 mail 0 base 20.3.2003 18:0",
                 "[Ben <Jr>] 1.12.1985 type 8 yu 0 anchor 1/-1 mail 2003 base 1.1.2003 18:0",
                 "[Cleo] 29.2.2000 type 1 yu 0 anchor 1/5 mail 0 base 28.2.2003 18:0"}));

    SUBCASE("loading the same text again adds nothing") {
        const DatabaseReadResult again = in.text(readFixture("three_entries.xml"));
        CHECK(again.ignored == 3);
        CHECK(in.list.size() == 3);
    }
}

TEST_CASE("database load: partial and foreign files") {
    const std::string entry0 =
        "\t<Entry0>\n\t\t<Name>Anna</Name>\n\t\t<Type>12</Type>\n"
        "\t\t<Timebase>\n\t\t\t<Anchor>\n\t\t\t\t<Day>5</Day>\n"
        "\t\t\t\t<Month>6</Month>\n\t\t\t</Anchor>\n\t\t</Timebase>\n\t</Entry0>\n";
    const std::string entry1 =
        "\t<Entry1>\n\t\t<Name>Ben</Name>\n\t\t<Type>-1</Type>\n"
        "\t\t<Date>\n\t\t\t<Day>x</Day>\n\t\t\t<Year>70000</Year>\n\t\t</Date>\n\t</Entry1>\n";
    struct Row {
        const char* what;
        std::string text;
        std::vector<std::string> entries;
        int32_t announced; // entries read
        int64_t ignored;
        int32_t count; // the text's "Entries"
        bool complete;
    };
    const std::string today = "20.3.2003";
    const Row rows[] = {
        {"missing fields take the new entry's values; Type 12 is 8, -1 stays; half an anchor "
         "keeps the time of loading",
         "<Dates>\n\t<Entries>2</Entries>\n" + entry0 + entry1 + "</Dates>\n",
         {"[Anna] 20.3.2003 type 8 yu 0 anchor 0/0 mail 0 base 5.6.2003 12:0",
          "[Ben] 20.3.2003 type -1 yu 0 anchor 0/0 mail 0 base 20.3.2003 12:0"},
         2,
         0,
         2,
         true},
        {"a count beyond the stored entries reads the entries there and adds no other",
         "<Dates>\n\t<Entries>5</Entries>\n" + entry0 + entry1 + "</Dates>\n",
         {"[Anna] 20.3.2003 type 8 yu 0 anchor 0/0 mail 0 base 5.6.2003 12:0",
          "[Ben] 20.3.2003 type -1 yu 0 anchor 0/0 mail 0 base 20.3.2003 12:0"},
         2,
         0,
         5,
         true},
        {"a count below the stored entries reads only that many",
         "<Dates>\n\t<Entries>1</Entries>\n" + entry0 + entry1 + "</Dates>\n",
         {"[Anna] 20.3.2003 type 8 yu 0 anchor 0/0 mail 0 base 5.6.2003 12:0"},
         1,
         0,
         1,
         true},
        {"no Entries: nothing", "<Dates>\n" + entry0 + "</Dates>\n", {}, 0, 0, 0, true},
        {"another root name: nothing",
         "<Daten>\n\t<Entries>1</Entries>\n" + entry0 + "</Daten>\n",
         {},
         0,
         0,
         0,
         true},
        {"not XML at all", "Name;Birthday\nAnna;3.4.1970\n", {}, 0, 0, 0, false},
        {"blank", " \n\t\n", {}, 0, 0, 0, false},
        {"empty", "", {}, 0, 0, 0, false},
        {"a lost closing tag drops the rest of its level",
         "<Dates>\n\t<Entries>2</Entries>\n" + entry0 +
             "\t<Entry1>\n\t\t<Name>Ben\n\t</Entry1>\n</Dates>\n",
         {"[Anna] 20.3.2003 type 8 yu 0 anchor 0/0 mail 0 base 5.6.2003 12:0",
          "[] 20.3.2003 type 0 yu 0 anchor 0/0 mail 0 base 20.3.2003 12:0"},
         2,
         0,
         2,
         false},
        {"cut inside the root's closing tag: nothing is read",
         "<Dates>\n\t<Entries>2</Entries>\n" + entry0 + entry1 + "</Dat",
         {},
         0,
         0,
         0,
         false},
        {"spaces, a declaration, a comment, nodes out of order, a second node of a name",
         "<?xml version=\"1.0\"?>\n<!-- list -->\n<Dates>\n  <Entry1><Name>B</Name></Entry1>\n"
         "  <Entries> 2 </Entries>\n  <Entry0><Name>A</Name><Date><Day>9</Day></Date></Entry0>\n"
         "  <Entry1><Name>C</Name></Entry1>\n  <Entry01><Name>D</Name></Entry01>\n</Dates>\n",
         {"[A] 9.3.2003 type 0 yu 0 anchor 0/0 mail 0 base 20.3.2003 12:0",
          "[B] 20.3.2003 type 0 yu 0 anchor 0/0 mail 0 base 20.3.2003 12:0"},
         2,
         0,
         2,
         true},
        {"numbers without a node are no entries",
         "<Dates><Entries>3</Entries><Entry2><Name>Z</Name></Entry2></Dates>",
         {"[Z] 20.3.2003 type 0 yu 0 anchor 0/0 mail 0 base 20.3.2003 12:0"},
         1,
         0,
         3,
         true},
        {"the nodes a path does not reach, attributes, self-closing tags, nameless wrappers",
         "<Dates a=\"1\"><Entries>2</Entries><><Entry1 x=\"y\"><Name>B</Name><Date/>"
         "<Date><Day>4</Day></Date><Note><Day>5</Day></Note></Entry1></>"
         "<Entry0><Timebase><Mail>7</Mail><Anchor><Day>2</Day></Anchor><Anchor><Month>1</Month>"
         "</Anchor></Timebase><Date><Month>6</Month></Date><Date><Day>9</Day></Date>"
         "<Type>3</Type><Type>12</Type></Entry0></Dates>",
         {"[] 20.6.2003 type 8 yu 0 anchor 0/0 mail 7 base 2.3.2003 12:0",
          "[B] 4.3.2003 type 0 yu 0 anchor 0/0 mail 0 base 20.3.2003 12:0"},
         2,
         0,
         2,
         true},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.what));
        Loader in;
        in.env.now = FakeEnvironment::dateTime(2003, 3, 20, 12, 0);
        const DatabaseReadResult r = in.text(row.text);
        CHECK(describeAll(in.list) == lines(row.entries));
        CHECK(r.announced == row.announced);
        CHECK(r.ignored == row.ignored);
        CHECK(r.count == row.count);
        CHECK(r.complete == row.complete);
    }
}

TEST_CASE("database load: a hostile count does work bounded by the file") {
    const std::vector<Entry> entries = threeEntries();
    std::string text = writtenText(entries, 2147483647);
    Loader in;
    const auto start = std::chrono::steady_clock::now();
    DatabaseReadResult r = in.text(text);
    CHECK(std::chrono::steady_clock::now() - start < std::chrono::seconds(2));
    CHECK(r.count == 2147483647);
    CHECK(r.announced == 3);
    CHECK(in.list.size() == 3);
    CHECK(r.ignored == 0);
    CHECK(r.complete);

    SUBCASE("nodes far apart") {
        Loader far;
        r = far.text("<Dates><Entries>2147483647</Entries><Entry0><Name>A</Name></Entry0>"
                     "<Entry2147483000><Name>B</Name></Entry2147483000></Dates>");
        CHECK(far.list.size() == 2);
        CHECK(far.list.at(1).name == "B");
        CHECK(r.announced == 2);
        CHECK(r.ignored == 0);
    }
}

TEST_CASE("database load: the fixed layout and the XML tree agree") {
    // Any text the writer produces is read by the fast path; the tree reads it the same.
    std::vector<Entry> entries = threeEntries();
    entries[0].name = "a&lt;b <<c> & d\n\tline";
    entries.push_back(makeEntry("", 20, 3, 2003, ReminderType::Monthly));
    entries.push_back(makeEntry("Anna", 3, 4, 1970, ReminderType::Birthday)); // a copy
    const std::string text = writtenText(entries, static_cast<int32_t>(entries.size()) + 2);

    int32_t count = 0;
    size_t stored = 0;
    REQUIRE(isCanonicalDatabase(text, count, stored));
    CHECK(stored == entries.size());
    CHECK(count == static_cast<int32_t>(entries.size()) + 2);

    Loader fast;
    const DatabaseReadResult a = fast.text(text);
    Loader slow;
    DatabaseEntryMerger merger(slow.list);
    readDatabaseTree(text, merger);
    const DatabaseReadResult b = merger.finish();
    CHECK(describeAll(fast.list) == describeAll(slow.list));
    CHECK(a.announced == b.announced);
    CHECK(a.count == b.count);
    CHECK(a.ignored == b.ignored);
    CHECK(a.complete);
    CHECK(b.complete);
    CHECK(fast.list.at(0).name == "a&lt;b <<c> & d\n\tline"); // as it was typed

    SUBCASE("texts just off the layout go to the tree") {
        struct Off {
            std::string text;
            bool complete;
        };
        const size_t day = text.find("</Day>", text.find("\t<Entry2>"));
        const Off offs[] = {
            {text + "<x></x>", true},
            {"\n" + text, true},
            {std::string(text).insert(text.find("\t<Entry1>"), " "), true},
            {text.substr(0, text.size() - 2), false},
            {text + "<x>", false},
            {text + "<x", false},
            {text + "<!-- note -->\n", true},
            {std::string(text).erase(day, 6), false}, // a lost closing tag
            {std::string(text).erase(text.find("\t\t<Name>"), 3), false},
        };
        for (const Off& off : offs) {
            CAPTURE(off.text);
            CHECK_FALSE(isCanonicalDatabase(off.text, count, stored));
            Loader in;
            CHECK(in.text(off.text).complete == off.complete);
        }
        CHECK(isCanonicalDatabase(text + "trailing text", count, stored));
    }
    SUBCASE("a text that leaves the layout only at its end is read once, through the tree") {
        const std::string off = text + "<Dates><Entries>9</Entries></Dates>";
        Loader a;
        a.list.addEntry(entries[1]);
        const DatabaseReadResult ra = a.text(off);
        Loader b;
        b.list.addEntry(entries[1]);
        DatabaseEntryMerger m(b.list);
        readDatabaseTree(off, m);
        const DatabaseReadResult rb = m.finish();
        CHECK(describeAll(a.list) == describeAll(b.list));
        CHECK(ra.count == 9);
        CHECK(ra.announced == 5);
        CHECK(ra.announced == rb.announced);
        CHECK(ra.complete);
        CHECK(rb.complete);
        CHECK(ra.ignored == rb.ignored);
    }
}

TEST_CASE("database save and load through real files") {
    ScratchFolder folder;
    FakeEnvironment env;
    RecordingPrompt prompt;
    StdFileOutputFactory files;
    MemoryIni ini;
    StorageContext context{folder.folder(), prompt, files, ini};
    // The host has no backslash folders: the database lies where the setting's folder
    // part says, so here it is written by path.
    ReminderList list(env);
    for (const Entry& e : threeEntries()) {
        list.addEntry(e);
    }
    const std::string path = folder.path("db.xml");
    {
        DatabaseWriter writer(files, prompt, path, false);
        writer.writeAll(list);
        REQUIRE(writer.close());
    }
    CHECK(folder.names() == std::vector<std::string>{"db.xml"});

    ReminderList loaded(env);
    int window = 0;
    REQUIRE(loadDatabase(loaded, context, &window, path, false));
    CHECK(loaded.size() == 3);
    CHECK(loaded.at(1).name == "Ben <Jr>"); // a name with "<" survives
    REQUIRE(prompt.shown.size() == 1);
    CHECK(prompt.shown[0].text == "3 entries have been read.");
    CHECK(prompt.shown[0].caption == "Import");
    CHECK(prompt.shown[0].owner == &window);

    SUBCASE("loading again: every entry ignored") {
        REQUIRE(loadDatabase(loaded, context, &window, path, false));
        CHECK(prompt.shown.back().text ==
              "3 entries have been read.\n3 of them were ignored because exact copies existed.");
    }
    SUBCASE("carriage returns before line feeds are read as line ends") {
        std::string crlf;
        for (const char c : folder.read("db.xml")) {
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        folder.write("crlf.xml", crlf);
        ReminderList other(env);
        REQUIRE(loadDatabase(other, context, nullptr, folder.path("crlf.xml"), false));
        CHECK(describeAll(other) == describeAll(loaded));
    }
    SUBCASE("version 3 backup of the same list") {
        {
            DatabaseWriter writer(files, prompt, folder.path("b.crd"), true);
            writer.writeAll(list);
            REQUIRE(writer.close());
        }
        CHECK(folder.read("b.crd").substr(0, 3) == "cRD");
        ReminderList other(env);
        REQUIRE(loadDatabase(other, context, nullptr, folder.path("b.crd"), true));
        CHECK(describeAll(other) == describeAll(loaded));
        // The same file is no database text, and a database text is no backup: either way
        // the load fails, so the import reports it.
        CHECK_FALSE(loadDatabase(other, context, nullptr, path, true));
        CHECK_FALSE(loadDatabase(other, context, nullptr, folder.path("b.crd"), false));
    }
    SUBCASE("a missing file") {
        const size_t shown = prompt.shown.size();
        CHECK_FALSE(loadDatabase(loaded, context, &window, folder.path("none.xml"), false));
        CHECK_FALSE(loadDatabase(loaded, context, &window, folder.path("none.crd"), true));
        CHECK(prompt.shown.size() == shown);
        CHECK(loaded.size() == 3);
    }
}

TEST_CASE("a version 3 backup of an empty list") {
    MemoryFiles files;
    RecordingPrompt prompt;
    FakeEnvironment env;
    ReminderList empty(env);
    {
        DatabaseWriter writer(files, prompt, "e.crd", true);
        writer.writeAll(empty);
    }
    ScratchFolder folder;
    folder.write("e.crd", files.files["e.crd"]);
    MemoryIni ini;
    StorageContext context{"", prompt, files, ini};
    int window = 0;
    REQUIRE(loadDatabase(empty, context, &window, folder.path("e.crd"), true));
    CHECK(empty.empty());
    CHECK(prompt.shown.back().text == "0 entries have been read.");
}

TEST_CASE("saveDatabase writes the database file of the folder") {
    Loader in;
    for (const Entry& e : threeEntries()) {
        in.list.addEntry(e);
    }
    CHECK(saveDatabase(in.list, in.context));
    CHECK(in.files.files.at("C:\\Data\\Reminder Dates.xml") == readFixture("three_entries.xml"));
}

namespace {

// Entries of every kind: every type code (and codes outside them), names with the XML
// characters and the code page's upper half, year unknown, own anchors (forever too), mail
// stamps; with long names among them the text runs over several of the parts in which it
// is written and read.
std::vector<Entry> variedEntries() {
    const char* const names[] = {"Anna & Ben",
                                 "O'Neil \"Junior\"",
                                 "a > b",
                                 "Müller-Lüdenscheidt",
                                 "\x80\x85\x9f\xa0\xff",
                                 "  spaced\ttab ",
                                 "&amp; &gt; &quot; as written",
                                 "Zoë; \xe9t\xe9",
                                 ""};
    const int32_t types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    std::vector<Entry> out;
    for (int i = 0; i < 6000; ++i) {
        Entry e = makeEntry(std::string(names[i % 9]) + (i % 9 == 8 ? "" : " " + std::to_string(i)),
                            1 + i % 28, 1 + i % 12, 1900 + i % 130, ReminderType::Birthday);
        e.type = types[i % 10];
        // Year-unknown entries of one name are one entry per day and month: the unnamed ones
        // keep their years, so that every entry is its own.
        e.yearUnknown = i % 7 == 0 && i % 9 != 8;
        e.localAnchorEnable = i % 5 == 0;
        e.localAnchorDays = static_cast<int16_t>(i % 11 == 0 ? -1 : i % 40);
        e.timebaseMail = static_cast<uint16_t>(i % 13 == 0 ? 2000 + i % 30 : 0);
        e.timebaseAnchor = FakeEnvironment::dateTime(1990 + i % 40, 1 + i % 12, 1 + i % 28, 18);
        out.push_back(e);
    }
    out[10].name = std::string(1500000, 'L');              // longer than a part
    out[4000].name = "Ben <Jr> " + std::string(3000, '<'); // written as "&lt;"
    return out;
}

// loadDatabase of the text in a real file, as the import result message and the entries.
struct FileLoad {
    bool loaded;
    std::string message;
    std::string entries;
};

FileLoad loadFromFile(const std::string& text) {
    ScratchFolder folder;
    folder.write("db.xml", text);
    StorageFixture s;
    const bool loaded = loadDatabase(s.list, s.context, &s.window, folder.path("db.xml"), false);
    return {loaded, s.prompt.shown.empty() ? std::string() : s.prompt.shown.back().text,
            describeAll(s.list)};
}

// The same text read whole by addDatabaseEntries, as loadDatabase would report it.
FileLoad loadWhole(const std::string& text) {
    Loader in;
    const DatabaseReadResult r = in.text(text);
    const bool loaded = r.complete || r.announced != 0;
    if (loaded) {
        showImportResult(in.prompt, &in.window, r.announced, r.ignored);
    }
    return {loaded, in.prompt.shown.empty() ? std::string() : in.prompt.shown.back().text,
            describeAll(in.list)};
}

void checkSameLoad(const std::string& text) {
    const FileLoad parts = loadFromFile(text);
    const FileLoad whole = loadWhole(text);
    CHECK(parts.loaded == whole.loaded);
    CHECK(parts.message == whole.message);
    CHECK(parts.entries == whole.entries);
}

} // namespace

TEST_CASE("database save: the bytes of the tree writer, written in parts or whole") {
    const std::vector<Entry> entries = variedEntries();
    const std::string expected = textThroughTree(entries);
    REQUIRE(expected.size() > 3 * (size_t{1} << 20));
    CHECK(writtenText(entries, static_cast<int32_t>(entries.size())) == expected);

    // saveDatabase sends the text on in parts, written on the writer's own thread or, with
    // none, at once; a writer that keeps its bytes writes it whole. The late jobs run only
    // when waited for, so a part changed after it was handed over, or a step that does not
    // wait for it, shows in the file.
    for (const bool behind : {false, true}) {
        CAPTURE(behind);
        Loader saved;
        saved.files.lateJobs = behind;
        for (const Entry& e : entries) {
            saved.list.addEntry(e);
        }
        REQUIRE(saved.list.size() == entries.size());
        REQUIRE(saveDatabase(saved.list, saved.context));
        const std::string& file = saved.files.files.at("C:\\Data\\Reminder Dates.xml");
        CHECK(file.size() == expected.size());
        CHECK(file == expected);
        CHECK((saved.files.jobsRun >= 3) == behind);
        CHECK(saved.files.startsUnwaited == 0);

        // A write failing in the middle, on the thread too: the prompt's text, the old file
        // stays, no temporary file is left, and the next save writes everything.
        const int jobsBefore = saved.files.jobsRun;
        saved.files.passWrites = 1;
        saved.files.failWrites = 1;
        saved.files.files["C:\\Data\\Reminder Dates.xml"] = "old";
        saved.prompt.retries = 0;
        CHECK_FALSE(saveDatabase(saved.list, saved.context));
        REQUIRE(saved.prompt.shown.size() == 1);
        CHECK(saved.prompt.shown.back().caption == "File Error");
        CHECK(saved.prompt.shown.back().text.find("Error 5:\nAccess is denied.") !=
              std::string::npos);
        CHECK(saved.files.files.at("C:\\Data\\Reminder Dates.xml") == "old");
        CHECK(saved.files.liveTemporaries == 0);
        CHECK((saved.files.jobsRun - jobsBefore == 2) == behind); // the failing part came second
        REQUIRE(saveDatabase(saved.list, saved.context));
        CHECK(saved.files.files.at("C:\\Data\\Reminder Dates.xml") == expected);
    }

    // Read back from a real file, part by part: the entries saved ("&lt;" read as "<").
    ScratchFolder folder;
    folder.write("db.xml", expected);
    StorageFixture back;
    REQUIRE(loadDatabase(back.list, back.context, &back.window, folder.path("db.xml"), false));
    CHECK(back.prompt.shown.back().text == "6000 entries have been read.");
    Loader saved;
    for (const Entry& e : entries) {
        saved.list.addEntry(e);
    }
    CHECK(describeAll(back.list) == describeAll(saved.list));
    CHECK(back.list.at(4000).name == entries[4000].name);
    checkSameLoad(expected);

    SUBCASE("on real files, with the writer's own thread: the same bytes") {
        StdFileOutputFactory real;
        StorageContext onDisk{folder.path(""), saved.prompt, real, saved.ini};
        folder.write("Reminder Dates.xml", "old");
        REQUIRE(saveDatabase(saved.list, onDisk, folder.path("Reminder Dates.xml")));
        CHECK(folder.read("Reminder Dates.xml") == expected);
        CHECK(folder.names() == std::vector<std::string>{"Reminder Dates.xml", "db.xml"});
    }
}

TEST_CASE("database load from a file: reading in parts gives what reading the whole text gives") {
    std::vector<Entry> entries = variedEntries();
    entries.resize(4000); // about 1.6 MB: the text spans parts
    const std::string text = writtenText(entries, static_cast<int32_t>(entries.size()));
    const size_t part = size_t{1} << 20;
    const size_t entry2 = text.find("\t<Entry2>");
    std::vector<std::string> texts = {
        text,
        writtenText(entries, 10),   // fewer announced than stored
        writtenText(entries, 9000), // more announced than stored
        writtenText(entries, -3),
        text + "trailing text\nmore",
        text + std::string(part + 10, ' ') + "<x></x>", // markup after the root, a part later
        // A second root's count replaces the first: two entries are read.
        text + "<Dates>\n\t<Entries>2</Entries>\n</Dates>\n",
        text + std::string(part, '\n') + "<Dates>\n\t<Entries>2</Entries>\n</Dates>\n",
        text + "<!-- note -->\n",
        "\n" + text,
        std::string(text).insert(text.find("\t<Entry3000>"), " "),
        std::string(text).erase(text.find("</Day>", entry2), 6), // a lost closing tag
        std::string(text).replace(text.find("<Entry2500>"), 11, "<Entry2501>"),
        std::string(text).insert(text.find("\t<Entry3500>"), "\r\n"),
        "<Dates>\n\t<Entries>2</Entries>\n",
        "<Dates>\n\t<Entries>",
        "",
        "no markup at all",
    };
    // Cut at the part's end and just around it, inside an entry, and inside the head.
    for (const size_t cut : {part - 1, part, part + 1, text.size() - 3, size_t{20}}) {
        texts.push_back(text.substr(0, cut));
    }
    // One byte changed, dropped or added at places all over a short text, and once at the
    // part's end.
    const std::string small =
        writtenText(std::vector<Entry>(entries.begin(), entries.begin() + 10), 10);
    for (size_t at = 0; at < small.size(); at += 13) {
        texts.push_back(std::string(small).replace(at, 1, 1, "<x0\n"[at % 4]));
        texts.push_back(std::string(small).erase(at, 1));
        texts.push_back(std::string(small).insert(at, 1, "</ 9"[at % 4]));
    }
    texts.push_back(std::string(text).replace(part - 1, 1, 1, '<'));
    for (const std::string& t : texts) {
        CAPTURE(t.size());
        CAPTURE(t.substr(0, 40));
        checkSameLoad(t);
    }
}

TEST_CASE("database load: the copies of a year-unknown entry from two years merge into one") {
    // A file saved after the same cards were imported in two years: each year-less entry twice,
    // with the placeholder year of its import. Both the layout reader and the tree agree.
    std::vector<Entry> entries;
    for (const int year : {2026, 2027}) {
        Entry e = makeEntry("Cleo", 9, 7, year, ReminderType::Birthday);
        e.yearUnknown = true;
        entries.push_back(e);
        entries.push_back(makeEntry("Dora", 9, 7, year, ReminderType::Birthday));
    }
    const std::string text = writtenText(entries, static_cast<int32_t>(entries.size()));
    Loader fast;
    const DatabaseReadResult a = fast.text(text);
    Loader slow;
    DatabaseEntryMerger merger(slow.list);
    readDatabaseTree(text, merger);
    const DatabaseReadResult b = merger.finish();
    for (const Loader* loaded : {&fast, &slow}) {
        REQUIRE(loaded->list.size() == 3); // Cleo once; Dora of 2026 and of 2027
        CHECK(loaded->list.at(0).year == 2026);
        CHECK(loaded->list.at(1).name == "Dora");
        CHECK(loaded->list.at(2).name == "Dora");
    }
    CHECK(a.ignored == 1);
    CHECK(b.ignored == 1);
}
