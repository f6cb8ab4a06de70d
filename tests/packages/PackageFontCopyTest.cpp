// Reading a package file and unpacking its fonts from "Fonts.zip": names are bare file names,
// entries are found by base name, nothing lands outside the target folder.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "tests/packages/PackageFixture.h"
#include "common/io/FileSystem.h"
#include "Glyphard/packages/PackageFile.h"
#include "Glyphard/packages/PackageFontCopy.h"

using common::FileExists;
using common::JoinPath;
using common::ReadWholeFile;

using package_test::FontBytes;
using package_test::PackageFixture;
using package_test::WritePackageFolder;

namespace {

// The result of the read is dropped; callers compare with non-empty text, so a file that could not
// be read shows up as a failed comparison.
std::string FileText(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// Each test gets its own scratch folder, with the package under "pkg" and the unpacked fonts under
// "fonts". Copy does not write a package, so the test has to put a "Fonts.zip" in place first.
class PackageFontCopyTest : public ::testing::Test {
protected:
    std::wstring Target() const { return scratch.File(L"fonts"); }
    // Creates the target folder, then unpacks with a step callback that never stops the copy and
    // records its argument if steps is given. The default total cap is the largest 64-bit value,
    // so only a test that passes its own cap meets that limit.
    PackageFontCopyResult Copy(const std::vector<std::wstring>& names, std::vector<int>* steps = nullptr,
                               std::uint64_t totalSizeCap = UINT64_MAX) {
        scratch.MakeFolder(L"fonts");
        return CopyPackageFonts(JoinPath(scratch.File(L"pkg"), L"Fonts.zip"), names, Target(), kDefaultEntrySizeCap,
                                totalSizeCap, [steps](int done) {
                                    if (steps) steps->push_back(done);
                                    return true;
                                });
    }

    ScratchFolder scratch;
};

TEST_F(PackageFontCopyTest, TheFieldsOfThePackageFileAreRead) {
    PackageFixture fixture;
    // Lower-case element names make the same expectations also prove that the reader finds
    // "fontfile" and "filename".
    fixture.lowerCaseFontElements = true;
    const std::wstring file = WritePackageFolder(scratch.File(L"pkg"), fixture);
    PackageFileFields fields;
    ASSERT_TRUE(ReadPackageFileFields(file, fields));
    EXPECT_EQ(fields.packageName, L"테스트 패키지");
    EXPECT_EQ(fields.packageCode, L"T100");
    EXPECT_EQ(fields.imageFile, L"package.bmp");
    EXPECT_EQ(fields.imageFile2, L"install.bmp");
    EXPECT_EQ(fields.installUrl, L"http://127.0.0.1/install");
    EXPECT_EQ(fields.fontFileNames, (std::vector<std::wstring>{L"alpha.ttf", L"beta.otf"}));

    // Markup written as plain text, without going through XML_Save, is not taken for a package
    // file; a missing file gives false as well.
    scratch.WriteText(L"plain.pck", "<Package><PackageName>x</PackageName></Package>");
    EXPECT_FALSE(ReadPackageFileFields(scratch.File(L"plain.pck"), fields));
    EXPECT_FALSE(ReadPackageFileFields(scratch.File(L"missing.pck"), fields));
}

TEST_F(PackageFontCopyTest, FieldsThatAreNotBareFileNamesAreRefusedAndLogged) {
    library_test::LogCapture log;
    // "D:x.bmp" holds no separator, yet Windows resolves it against the current folder of drive D,
    // so a check for slashes alone would let it through. The bare ".." has no separator either.
    for (const wchar_t* hostile : {L"..\\evil.bmp", L"C:\\Windows\\x.bmp", L"a/b.bmp", L"..", L"D:x.bmp"}) {
        EXPECT_EQ(AcceptPackageFileName(hostile, L"ImageFile"), L"") << hostile;
    }
    EXPECT_EQ(AcceptPackageFileName(L"그림 1.bmp", L"ImageFile"), L"그림 1.bmp");
    EXPECT_EQ(AcceptPackageFileName(L"", L"ImageFile"), L"");
    // Five names were refused and five lines logged: neither the accepted name nor the empty one
    // adds a line, so an empty field counts as absent rather than refused.
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(log.Contains(L"[CPackage_InstallDlg] ImageFile refused, not a file name : ..\\evil.bmp"));
}

TEST_F(PackageFontCopyTest, FontsAreFoundByBaseNameInListOrderAndReplaceEarlierFiles) {
    PackageFixture fixture;
    // Sub-folders of either separator; the first entry of a name wins; case counts.
    fixture.archive = {{{"Fonts/alpha.ttf", "first alpha"},
                        {"other\\alpha.ttf", "second alpha"},
                        {"BETA.OTF", "wrong case"},
                        {"beta.otf", "beta"},
                        {"unlisted.ttf", "never"}}};
    WritePackageFolder(scratch.File(L"pkg"), fixture);
    scratch.MakeFolder(L"fonts");
    // An older file already sits in the target, so the copy has to replace it for the content
    // check below to pass.
    scratch.WriteText(L"fonts/alpha.ttf", "older alpha");

    std::vector<int> steps;
    const PackageFontCopyResult result = Copy({L"alpha.ttf", L"gamma.ttf", L"beta.otf"}, &steps);
    EXPECT_EQ(result.openStatus, ZipStatus::Ok);
    EXPECT_EQ(result.copied, 2);
    EXPECT_EQ(result.notInArchive, 1);
    EXPECT_EQ(result.refused, 0);
    // Steps follow the positions in the list, not the files written: "gamma.ttf" is not in the
    // archive and still reports step 2.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FileText(JoinPath(Target(), L"alpha.ttf")), "first alpha");
    // "BETA.OTF" comes first in the archive, so a match that ignored case would have produced
    // "wrong case" here.
    EXPECT_EQ(FileText(JoinPath(Target(), L"beta.otf")), "beta");
    EXPECT_FALSE(FileExists(JoinPath(Target(), L"unlisted.ttf")));
    EXPECT_FALSE(FileExists(JoinPath(Target(), L"gamma.ttf")));
}

TEST_F(PackageFontCopyTest, AHostilePackageWritesNothingOutsideTheTargetFolder) {
    PackageFixture fixture;
    // These entry names climb out of the folder; the list passed to Copy below does the same from
    // the package file's side.
    fixture.archive = {{{"../../escape.ttf", "escape"}, {"..\\..\\abs.ttf", "abs"}, {"good.ttf", "good"}}};
    WritePackageFolder(scratch.File(L"pkg"), fixture);

    library_test::LogCapture log;
    const PackageFontCopyResult result =
        Copy({L"..\\escape.ttf", L"C:\\abs.ttf", L"sub\\good.ttf", L"good.ttf", L"escape.ttf"});
    EXPECT_EQ(result.copied, 2);
    // The three names with a separator or a drive are refused as they stand, not cut down to their
    // base name: "sub\\good.ttf" is refused although "good.ttf" is in the archive.
    EXPECT_EQ(result.refused, 3);
    // The escaping entry lands, under its base name, only inside the target.
    EXPECT_EQ(FileText(JoinPath(Target(), L"escape.ttf")), "escape");
    EXPECT_EQ(FileText(JoinPath(Target(), L"good.ttf")), "good");
    // A file written beside the target would appear as a further name in the scratch folder.
    // Sorting keeps the check independent of the order of the listing.
    std::vector<std::wstring> names = scratch.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"fonts", L"pkg"}));
    EXPECT_TRUE(log.Contains(L"[CPackage_InstallDlg] filename refused, not a file name : ..\\escape.ttf"));
}

// A package brings fonts only: a library or a program it lists (a "version.dll" beside the
// fonts would be loaded by a program started from that folder) is refused, logged and skipped,
// and the fonts of the list are still unpacked.
TEST_F(PackageFontCopyTest, OnlyFontFilesAreUnpacked) {
    // The last extension decides, whatever its case: "font.ttf.dll" is a library and "font.ttfx"
    // merely begins like a font. ".ttf" has nothing before the extension and is refused too.
    const struct {
        const wchar_t* name;
        bool unpacked;
    } cases[] = {
        {L"version.dll", false}, {L"setup.exe", false},  {L"readme.txt", false}, {L"font.ttf.dll", false},
        {L"font.ttfx", false},   {L".ttf", false},       {L"plain.ttf", true},   {L"UPPER.TTF", true},
        {L"Open.Otf", true},     {L"collection.ttc", true},
    };
    PackageFixture fixture;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::wstring> listed;
    for (const auto& c : cases) {
        // Every listed name really is in the archive, so a file absent afterwards was refused and
        // not just missing from the archive.
        entries.emplace_back(package_test::Narrow(c.name), "bytes");
        listed.push_back(c.name);
    }
    fixture.archive = entries;
    WritePackageFolder(scratch.File(L"pkg"), fixture);

    library_test::LogCapture log;
    const PackageFontCopyResult result = Copy(listed);
    EXPECT_EQ(result.copied, 4);
    EXPECT_EQ(result.refused, 6);
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(JoinPath(Target(), c.name)), c.unpacked) << c.name;
        // Checked in both directions: a refused name must be logged, and an unpacked one must not
        // be.
        EXPECT_EQ(log.Contains(L"[CPackage_InstallDlg] filename refused, not a font file : " + std::wstring(c.name)),
                  !c.unpacked)
            << c.name;
    }
    std::vector<std::wstring> names = scratch.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"fonts", L"pkg"}));
}

TEST_F(PackageFontCopyTest, ADamagedOrMissingArchiveCopiesNothingAndAStepCanStopTheCopy) {
    scratch.MakeFolder(L"pkg");
    scratch.WriteText(L"pkg/Fonts.zip", "not an archive at all");
    PackageFontCopyResult result = Copy({L"alpha.ttf"});
    EXPECT_EQ(result.openStatus, ZipStatus::NotAnArchive);
    EXPECT_EQ(result.copied, 0);

    PackageFixture fixture;
    // Writes a good "Fonts.zip" over the damaged one at the same path.
    WritePackageFolder(scratch.File(L"pkg"), fixture);
    // Called directly because the callback in Copy always continues. The target folder exists
    // already from the Copy call above.
    result = CopyPackageFonts(JoinPath(scratch.File(L"pkg"), L"Fonts.zip"), {L"alpha.ttf", L"beta.otf"}, Target(),
                              kDefaultEntrySizeCap, UINT64_MAX, [](int) { return false; });
    EXPECT_TRUE(result.stopped);
    // The step runs after its file is written: returning false at the first one keeps "alpha.ttf"
    // and leaves "beta.otf" unpacked.
    EXPECT_EQ(result.copied, 1);
    EXPECT_EQ(FileText(JoinPath(Target(), L"alpha.ttf")), FontBytes(L"alpha.ttf"));
    EXPECT_FALSE(FileExists(JoinPath(Target(), L"beta.otf")));
}

// A package may list many large entries, each within the entry cap: all it unpacks together is
// bounded too, before anything is written. A font listed twice counts once.
TEST_F(PackageFontCopyTest, FontsThatUnpackToMoreThanTheTotalCapUnpackNothing) {
    WritePackageFolder(scratch.File(L"pkg"), PackageFixture{});
    // The contents are "font:alpha.ttf" and "font:beta.otf", 14 + 13 = 27 bytes, so the first cap
    // is 26 and the second is 27.
    const std::uint64_t both = FontBytes(L"alpha.ttf").size() + FontBytes(L"beta.otf").size();
    PackageFontCopyResult result = Copy({L"alpha.ttf", L"beta.otf"}, nullptr, both - 1);
    EXPECT_TRUE(result.overTotalCap);
    EXPECT_EQ(result.copied, 0);
    // "alpha.ttf" alone would fit into 26 bytes; its absence shows that the sum is checked before
    // the first write.
    EXPECT_FALSE(FileExists(JoinPath(Target(), L"alpha.ttf")));
    EXPECT_FALSE(FileExists(JoinPath(Target(), L"beta.otf")));

    // Reaching the cap exactly is allowed. Counting the repeated font twice would give 41 bytes
    // and fail, while copied still counts all three list entries.
    result = Copy({L"alpha.ttf", L"beta.otf", L"alpha.ttf"}, nullptr, both);
    EXPECT_FALSE(result.overTotalCap);
    EXPECT_EQ(result.copied, 3);
}

}  // namespace
