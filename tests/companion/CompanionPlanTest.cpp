// Each entry of the companion's manifest: the address it is fetched from and the name it gets in
// the companion's folder, or its refusal when that name would leave the folder.
#include <gtest/gtest.h>

#include <string>

#include "Glyphard/companion/CompanionPlan.h"
#include "common/xml/XmlNode.h"

using common::XmlNode;

namespace {

using namespace glyphard;

void Manifest(XmlNode& root, const std::wstring& entries) {
    const std::wstring text = L"<UPDATE><UPDATEDATE>20261215</UPDATEDATE><VERSION>1.0.0.2</VERSION>"
                              L"<FILECOUNT>9</FILECOUNT>" + entries + L"</UPDATE>";
    ASSERT_NE(root.Load(text.c_str()), nullptr);
}

TEST(CompanionPlan, EntriesBecomeLocalNamesAndAddresses) {
    struct Case {
        const wchar_t* fileName;
        const wchar_t* localName;  // null: refused
        bool font;
        // Null where the address is not compared.
        const wchar_t* url;
    };
    // The local name is the served one without its last extension: "Scribpad.xml" becomes
    // "Scribpad", while "README" has none to lose. What remains decides about the font, in any
    // letter case. ".new" leaves an empty name and "...new" leaves "..", so both are refused. The
    // address keeps the whole served name, escaped.
    const Case cases[] = {
        {L"Scriblet.exe.new", L"Scriblet.exe", false, L"http://s/scribpad_update/20261215_1.0.0.2/Scriblet.exe.new"},
        {L"Hand.TTF.new", L"Hand.TTF", true, L"http://s/scribpad_update/20261215_1.0.0.2/Hand.TTF.new"},
        {L"Brush.otf.1", L"Brush.otf", true, nullptr},
        {L"Scribpad.xml", L"Scribpad", false, nullptr},
        {L"README", L"README", false, nullptr},
        {L"a b#.txt.new", L"a b#.txt", false, L"http://s/scribpad_update/20261215_1.0.0.2/a%20b%23.txt.new"},
        {L"..\\Glyphard.exe.new", nullptr, false, nullptr},
        {L"../up.ttf.new", nullptr, false, nullptr},
        {L"C:evil.exe.new", nullptr, false, nullptr},
        {L".new", nullptr, false, nullptr},
        {L"...new", nullptr, false, nullptr},
        {L"", nullptr, false, nullptr},
    };
    std::wstring entries = L"<FILELIST>";
    for (const Case& c : cases) {
        // The manifest's text doubles a backslash, as the program's writer does.
        std::wstring written;
        for (const wchar_t* p = c.fileName; *p != 0; ++p) written += *p == L'\\' ? L"\\\\" : std::wstring(1, *p);
        entries += L"<FILE><FILENAME>" + written + L"</FILENAME></FILE>";
    }
    entries += L"</FILELIST>";
    XmlNode manifest;
    Manifest(manifest, entries);
    const CompanionPlan plan = PlanCompanionFiles(manifest, L"http://s/scribpad_update/");

    EXPECT_TRUE(plan.hasFileList);
    // The count is the manifest's own text, not a count of its entries: it says 9 while the list
    // holds twelve.
    EXPECT_EQ(plan.fileCount, L"9");
    // Accepted and refused entries land in two lists, each in manifest order, so each list gets
    // its own position.
    std::size_t next = 0;
    std::size_t refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.fileName)));
        if (c.localName == nullptr) {
            ASSERT_LT(refused, plan.refused.size());
            EXPECT_EQ(plan.refused[refused++], c.fileName);
            continue;
        }
        // Stops the test before a list that is too short is indexed past its end.
        ASSERT_LT(next, plan.files.size());
        const CompanionFile& file = plan.files[next++];
        EXPECT_EQ(file.fileName, c.fileName);
        EXPECT_EQ(file.localName, c.localName);
        EXPECT_EQ(file.font, c.font);
        if (c.url != nullptr) {
            EXPECT_EQ(file.url, c.url);
        }
    }
    // The loop only proves that the expected entries are there; equal counts rule out additional
    // ones.
    EXPECT_EQ(next, plan.files.size());
    EXPECT_EQ(refused, plan.refused.size());
}

TEST(CompanionPlan, AManifestWithoutFileListHasNothingToFetch) {
    XmlNode manifest;
    Manifest(manifest, L"");
    const CompanionPlan plan = PlanCompanionFiles(manifest, L"http://s/scribpad_update");
    // Tells a manifest without the element from one whose list is empty.
    EXPECT_FALSE(plan.hasFileList);
    EXPECT_TRUE(plan.files.empty());
}

TEST(CompanionPlan, TheUpdateAddressFollowsTheServiceAddress) {
    // A service address with or without a final slash gets exactly one before the folder name.
    EXPECT_EQ(CompanionUpdateAddress(L"http://127.0.0.1:8080"), L"http://127.0.0.1:8080/scribpad_update");
    EXPECT_EQ(CompanionUpdateAddress(L"http://127.0.0.1:8080/test/slowcompanion/"),
              L"http://127.0.0.1:8080/test/slowcompanion/scribpad_update");
}

}  // namespace
