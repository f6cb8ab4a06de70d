// The package document routines on files: the layout and order they write, what they carry over
// from an old document, and the documents and package files they refuse or treat as empty.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/dll/DllTestSupport.h"
#include "common/io/FileSystem.h"
#include "GlyphardDll/packages/PackageDocument.h"

using common::ReadWholeFile;
using common::XmlNode;

using namespace dll_test;

namespace {

// The folder has to be declared before the document path, since members are initialized in that
// order and the path is made from the folder. Every test has a folder of its own, so the document
// does not exist until the test writes or adds something.
struct PackageFolder {
    ScratchFolder folder;
    std::wstring document = folder.File(L"Package.dat");

    // Writes the text in the encoded form package files have. A test that needs an unreadable
    // package file writes it with folder.WriteText instead.
    std::wstring PackageFile(const std::wstring& name, const std::wstring& text) {
        const std::wstring path = folder.File(name);
        WritePackageFileText(path, text);
        return path;
    }
    // The result is handed back unchecked, so that tests can expect refusals too. Only the layout
    // test passes false for `all`.
    PackageAddResult Add(const std::wstring& packageFile, const std::wstring& userId = L"user", bool all = true) {
        return AddPackageToDocument(document, packageFile, userId, all);
    }
    // Reads the file anew on each call, so tests see what was stored and not a tree kept in
    // memory. The caller owns the tree, and checks it for null before use.
    std::unique_ptr<XmlNode> Document() { return ReadStoredDocument(document); }
};

}  // namespace

TEST(PackageDocument, EmptyDocumentHasDateAndPackageList) {
    PackageFolder p;
    ASSERT_TRUE(WriteEmptyPackageDocument(p.document));
    auto root = p.Document();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::wstring(root->name), L"hanva");
    // Names are compared as a whole list, so an extra, missing or moved element fails as well. The
    // package and font layouts below are checked the same way.
    EXPECT_EQ(ChildNames(root.get()), (std::vector<std::wstring>{L"Date", L"PackageList"}));
    EXPECT_TRUE(ListedPackages(*root).empty());
    EXPECT_EQ(p.folder.Names().size(), 1u) << "no temporary file stays behind";
}

TEST(PackageDocument, NewPackageIsWrittenInTheDocumentsLayoutAndOrder) {
    PackageFolder p;
    const std::wstring package = p.PackageFile(L"Package.pck", PackageFileText(L"K100", L"한글 꾸러미", {L"a.ttf", L"b.otf"}));
    // No document exists yet: adding the first package must create it.
    ASSERT_EQ(p.Add(package, L"홍길동", false), PackageAddResult::Added);

    auto root = p.Document();
    ASSERT_NE(root, nullptr);
    const auto packages = ListedPackages(*root);
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(ChildNames(packages[0]),
              (std::vector<std::wstring>{L"UserId", L"PackageName", L"PackageCode", L"Company", L"ImageFile",
                                         L"InstallDate", L"InstallURL", L"UNInstallURL", L"SampleText", L"FontList"}));
    EXPECT_EQ(Value(packages[0], L"UserId"), L"홍길동");
    EXPECT_EQ(Value(packages[0], L"PackageName"), L"한글 꾸러미");
    // The image name carries the package code: K100 gives package_K100.bmp.
    EXPECT_EQ(Value(packages[0], L"ImageFile"), L"package_K100.bmp");
    EXPECT_EQ(Value(packages[0], L"SampleText"), L"다람쥐 헌 쳇바퀴에 타고파 & more");

    const auto fonts = ChildrenNamed(Find(packages[0], {L"FontList"}), L"FontFile");
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(ChildNames(fonts[1]), (std::vector<std::wstring>{L"ACTIVE", L"FILENAME", L"FONTNAME", L"VERSION",
                                                                 L"FILESIZE", L"BUYDATE", L"Kind", L"FILEPATH"}));
    EXPECT_EQ(Value(fonts[0], L"FILENAME"), L"a.ttf");
    EXPECT_EQ(Value(fonts[1], L"FILENAME"), L"b.otf");
    EXPECT_EQ(Value(fonts[1], L"FONTNAME"), L"b.otf 글꼴");
    EXPECT_EQ(Value(fonts[1], L"ACTIVE"), L"0");
    EXPECT_EQ(Value(fonts[1], L"VERSION"), L"1.10");
    EXPECT_EQ(Value(fonts[1], L"FILESIZE"), L"2048");
    EXPECT_EQ(Value(fonts[1], L"BUYDATE"), L"2026-01-02");
    EXPECT_EQ(Value(fonts[1], L"FILEPATH"), L"fonts/b.otf");
}

TEST(PackageDocument, OldPackagesKeepTheirFieldsAndFontsButNotTheirUserId) {
    PackageFolder p;
    // As the main program leaves it: element names in its own spellings, a lower-case "active",
    // a font without ACTIVE, and elements the routines do not carry.
    WriteStoredDocument(p.document, LR"(<hanva><Date>x</Date><PackageList>
      <Package><UserId>old user</UserId><PackageName>Old</PackageName><PackageCode>OLD</PackageCode>
        <ImageFile>package_OLD.bmp</ImageFile><Extra>dropped</Extra><FontList>
          <FONTFILE><active>1</active><FILENAME>o.ttf</FILENAME><VERSION>2.0</VERSION><FAVORITE>1</FAVORITE></FONTFILE>
          <FONTFILE><FILENAME>p.ttf</FILENAME></FONTFILE>
        </FontList></Package>
      <Package><PackageCode>BARE</PackageCode></Package>
    </PackageList></hanva>)");
    // Adding a package writes the whole document again: the old packages come first in their old
    // order, the new one last. The checks below show what this rewriting keeps and what it drops.
    ASSERT_EQ(p.Add(p.PackageFile(L"new.pck", PackageFileText(L"NEW", L"New", {L"n.ttf"}))), PackageAddResult::Added);

    auto root = p.Document();
    ASSERT_NE(root, nullptr);
    const auto packages = ListedPackages(*root);
    ASSERT_EQ(packages.size(), 3u);
    EXPECT_EQ(Value(packages[0], L"PackageCode"), L"OLD");
    // UserId and Extra are both gone from the old package, while the package just added has its
    // UserId.
    EXPECT_EQ(Find(packages[0], {L"UserId"}), nullptr);
    EXPECT_EQ(Find(packages[0], {L"Extra"}), nullptr);
    EXPECT_EQ(Value(packages[0], L"ImageFile"), L"package_OLD.bmp");
    const auto oldFonts = ChildrenNamed(Find(packages[0], {L"FontList"}), L"FontFile");
    ASSERT_EQ(oldFonts.size(), 2u);
    // The old document spelled this element "active", so its value must be found whatever the case
    // and come out under ACTIVE.
    EXPECT_EQ(Value(oldFonts[0], L"ACTIVE"), L"1");
    EXPECT_EQ(Value(oldFonts[0], L"VERSION"), L"2.0");
    // A font that had no ACTIVE gets no default such as "0"; its value reads as empty.
    EXPECT_EQ(Value(oldFonts[1], L"ACTIVE"), L"");
    EXPECT_EQ(Value(packages[1], L"PackageCode"), L"BARE");
    // BARE had nothing but a code, yet it is written back with a FontList.
    EXPECT_NE(Find(packages[1], {L"FontList"}), nullptr);
    EXPECT_EQ(Value(packages[2], L"UserId"), L"user");
    EXPECT_EQ(Value(root.get(), L"Date"), L"") << "the new document's Date is empty";
}

TEST(PackageDocument, RefusedPackageFilesLeaveTheDocumentAlone) {
    PackageFolder p;
    WriteStoredDocument(p.document, L"<hanva><Date/><PackageList><Package><PackageCode>KEEP</PackageCode></Package></PackageList></hanva>");
    p.folder.WriteText(L"plain.pck", "<PackageInfo><PackageCode>PLAIN</PackageCode></PackageInfo>");  // not encoded
    p.folder.WriteText(L"empty.pck", "");
    // A file that is not there and one that cannot be decoded give different results. An empty
    // file exists, so it counts as unreadable and not as missing.
    const struct {
        const wchar_t* name;
        PackageAddResult result;
    } cases[] = {
        {L"missing.pck", PackageAddResult::PackageFileMissing},
        {L"plain.pck", PackageAddResult::PackageFileUnreadable},
        {L"empty.pck", PackageAddResult::PackageFileUnreadable},
    };
    // The cases share one document, so a refusal that damaged it would show in that case and in
    // the ones after it.
    for (const auto& c : cases) {
        EXPECT_EQ(p.Add(p.folder.File(c.name)), c.result) << c.name;
        auto root = p.Document();
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(ListedPackages(*root).size(), 1u);
    }
}

// The stored form drops a value that is only white space (in the wide Unicode sense: a vertical
// tab, an ideographic space) and replaces what code page 949 lacks. A package holding such text
// is refused before anything is written; text the form can keep reads back exactly.
TEST(PackageDocument, TextTheDocumentCannotKeepRefusesThePackageAndWritesNothing) {
    const std::wstring normalOld =
        L"<hanva><Date/><PackageList><Package><PackageCode>OLD</PackageCode><Company>가</Company></Package>"
        L"</PackageList></hanva>";
    const std::wstring vtOld =
        L"<hanva><PackageList><Package><PackageCode>OLD</PackageCode><Company>\v</Company></Package>"
        L"</PackageList></hanva>";
    const struct {
        const char* what;
        std::wstring code, name, fontFile, userId;
        const std::wstring& old;  // the old document's text as its file holds it
        bool kept;
    } cases[] = {
        {"a code of one vertical tab", L"\v", L"New", L"n.ttf", L"user", normalOld, false},
        {"a name of a form feed and an ideographic space", L"NEW", L"\f\u3000", L"n.ttf", L"user", normalOld, false},
        {"a font file name of an ideographic space", L"NEW", L"New", L"\u3000", L"user", normalOld, false},
        {"a user ID outside the code page", L"NEW", L"New", L"n.ttf", L"김\U0001F600", normalOld, false},
        {"an old package's company of one vertical tab", L"NEW", L"New", L"n.ttf", L"user", vtOld, false},
        {"blanks around a name", L"NEW", L"  양쪽 공백  ", L"n.ttf", L"user", normalOld, true},
        {"a vertical tab inside a name", L"NEW", L"a\vb", L"n.ttf", L"user", normalOld, true},
        {"a Hangul user ID", L"NEW", L"New", L"n.ttf", L"홍길동", normalOld, true},
    };
    for (const auto& c : cases) {
        PackageFolder p;
        WritePackageFileText(p.document, c.old);
        const std::wstring package =
            p.PackageFile(L"new.pck", PackageFileText(c.code, c.name, {std::wstring_view(c.fontFile)}));
        std::string before;
        ASSERT_TRUE(ReadWholeFile(p.document, before));
        const std::vector<std::wstring> namesBefore = p.folder.Names();

        const PackageAddResult result = p.Add(package, c.userId);
        std::string after;
        ASSERT_TRUE(ReadWholeFile(p.document, after));
        if (!c.kept) {
            EXPECT_EQ(result, PackageAddResult::TextNotKept) << c.what;
            EXPECT_TRUE(after == before) << c.what << ": the document changed";
            EXPECT_EQ(p.folder.Names(), namesBefore) << c.what << ": no temporary or kept copy";
            continue;
        }
        ASSERT_EQ(result, PackageAddResult::Added) << c.what;
        auto root = p.Document();
        ASSERT_NE(root, nullptr) << c.what;
        const auto packages = ListedPackages(*root);
        ASSERT_EQ(packages.size(), 2u) << c.what;
        EXPECT_EQ(Value(packages[1], L"PackageName"), c.name) << c.what;
        EXPECT_EQ(Value(packages[1], L"UserId"), c.userId) << c.what;
        EXPECT_EQ(FontValues(packages[1], L"FILENAME"), std::vector<std::wstring>{c.fontFile}) << c.what;
    }
}

// Package files come from other tools and have no escape character: a backslash is a backslash,
// and it reaches the package document (the program's own format, which escapes it) intact,
// through any number of later installations.
TEST(PackageDocument, BackslashesOfAPackageFileReachTheDocumentIntact) {
    PackageFolder p;
    // In these literals "\\" is a single backslash. The second FILEPATH ends in one, right before
    // its closing tag, where a reader that took it for an escape would swallow the "<".
    const std::wstring first = p.PackageFile(
        L"a.pck", L"<P><PackageCode>A</PackageCode><PackageName>A\\B</PackageName><InstallURL>http://x.example/a\\b</InstallURL>"
                  L"<FontList><FontFile><FILENAME>a.ttf</FILENAME><FILEPATH>C:\\Fonts\\a.ttf</FILEPATH></FontFile>"
                  L"<FontFile><FILENAME>b.ttf</FILENAME><FILEPATH>fonts\\</FILEPATH></FontFile></FontList></P>");
    EXPECT_EQ(p.Add(first), PackageAddResult::Added);
    // Each further package rewrites the document, so A is read and written back twice more. A
    // backslash escaped or unescaped once too often would show as a doubled or a lost one.
    for (const wchar_t* code : {L"B", L"C"}) {
        EXPECT_EQ(p.Add(p.PackageFile(std::wstring(code) + L".pck", PackageFileText(code, code, {}))),
                  PackageAddResult::Added);
    }
    auto root = p.Document();
    ASSERT_NE(root, nullptr);
    const auto packages = ListedPackages(*root);
    ASSERT_EQ(packages.size(), 3u);
    EXPECT_EQ(Value(packages[0], L"PackageName"), L"A\\B");
    EXPECT_EQ(Value(packages[0], L"InstallURL"), L"http://x.example/a\\b");
    EXPECT_EQ(FontValues(packages[0], L"FILEPATH"), (std::vector<std::wstring>{L"C:\\Fonts\\a.ttf", L"fonts\\"}));

    std::wstring value;
    // Reads the field straight from the package file, without the document in between, and must
    // give the same single backslash.
    ASSERT_TRUE(ReadPackageFileField(first, L"InstallURL", value));
    EXPECT_EQ(value, L"http://x.example/a\\b");
}

// A damaged document is kept as "Package.dat.bad" (its packages may still be recovered by hand)
// before the new one replaces it; a missing one is simply empty.
TEST(PackageDocument, DamagedDocumentsAreKeptBesideMissingOnesCountAsEmpty) {
    const struct {
        const char* what;
        const char* bytes;  // null: no document
    } cases[] = {
        {"missing", nullptr},
        {"damaged", "this is not a stored document"},
        {"one NUL byte", ""},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so that a damaged document kept by one case cannot be
        // taken for that of the next.
        PackageFolder p;
        // The length is given explicitly so that the closing NUL becomes part of the file: ""
        // gives a file of one byte. Building the string from the pointer alone would stop before
        // the NUL and give an empty file. The null pointer must not reach strlen.
        const std::string old = c.bytes != nullptr ? std::string(c.bytes, std::strlen(c.bytes) + 1) : std::string();
        if (c.bytes != nullptr) p.folder.WriteText(L"Package.dat", old);
        ASSERT_EQ(p.Add(p.PackageFile(L"p.pck", PackageFileText(L"P", L"P", {}))), PackageAddResult::Added) << c.what;
        auto root = p.Document();
        ASSERT_NE(root, nullptr) << c.what;
        const auto packages = ListedPackages(*root);
        ASSERT_EQ(packages.size(), 1u) << c.what;
        EXPECT_TRUE(ChildNames(Find(packages[0], {L"FontList"})).empty()) << c.what;
        std::string kept;
        // The copy must exist exactly when there was a document to damage; a missing one leaves
        // nothing to keep.
        EXPECT_EQ(ReadWholeFile(p.document + kDamagedDocumentSuffix, kept), c.bytes != nullptr) << c.what;
        // The copy must match byte for byte, the NUL included. In the missing case both strings
        // are empty.
        EXPECT_EQ(kept, old) << c.what;
    }
}

TEST(PackageDocument, FindPackageTrimsBlanksAndIgnoresCase) {
    PackageFolder p;
    // The first code has blanks before it and a tab behind it, and the second sits in lower-case
    // elements, so both the stored code and the one asked for need trimming and case folding.
    WriteStoredDocument(p.document, L"<hanva><PackageList><Package><PackageCode>  Alpha\t</PackageCode></Package>"
                                    L"<package><packagecode>BETA</packagecode></package></PackageList></hanva>");
    // U+3000, the ideographic space, counts as a blank too. "alph" is only the beginning of a
    // listed code and must not match, and an empty code is not listed.
    const struct {
        const wchar_t* code;
        bool listed;
    } cases[] = {
        {L"alpha", true}, {L" ALPHA ", true}, {L"beta", true}, {L"\u3000Beta", true},
        {L"alph", false}, {L"gamma", false}, {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPackageListed(p.document, c.code), c.listed) << c.code;

    // A missing document lists nothing and gives a plain false.
    EXPECT_FALSE(IsPackageListed(p.folder.File(L"missing.dat"), L"alpha"));
    WriteStoredDocument(p.document, L"<hanva><Package><PackageCode>alpha</PackageCode></Package></hanva>");
    EXPECT_FALSE(IsPackageListed(p.document, L"alpha")) << "a package outside PackageList is not listed";
}

TEST(PackageDocument, PackageFileFieldsReadTheRootsFirstChild) {
    PackageFolder p;
    // The code stands twice, in two spellings, so that the first must win, while PackageName
    // occurs only inside FontList.
    const std::wstring package = p.PackageFile(L"p.pck", L"<root><PackageCode>X</PackageCode><packagecode>Y</packagecode>"
                                                         L"<FontList><PackageName>inner</PackageName></FontList></root>");
    std::wstring value = L"untouched";
    EXPECT_TRUE(ReadPackageFileField(package, L"PACKAGECODE", value));
    EXPECT_EQ(value, L"X");
    // True means that the file was read, not that the field exists: the X left in `value` is
    // replaced by an empty string.
    EXPECT_TRUE(ReadPackageFileField(package, L"PackageName", value));
    EXPECT_EQ(value, L"") << "only children of the root count";
    value = L"untouched";
    // When the file cannot be read, the caller's string must stay as it was, unlike for a missing
    // field, which empties it.
    EXPECT_FALSE(ReadPackageFileField(p.folder.File(L"missing.pck"), L"PackageCode", value));
    EXPECT_EQ(value, L"untouched");
}
