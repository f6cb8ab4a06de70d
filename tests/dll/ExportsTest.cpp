// GlyphardDll.dll as an outside program uses it: loaded with LoadLibrary, every export found by
// its undecorated name with GetProcAddress, its documents read back through the core reader.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/dll/DllTestSupport.h"
#include "tests/dll/FontFixtures.h"
#include "GlyphardDll/GlyphardDll.h"
#include "common/text/TextConversion.h"
#include "winkit/Handles.h"

using common::ReadWholeFile;
using common::WideToAnsi;
using common::XmlNode;

using namespace dll_test;

namespace {

// One pointer for each export, typed by decltype from the declarations in GlyphardDll.h, so a
// changed signature there changes the calls here too. decltype does not evaluate its operand, so
// naming the functions this way needs no import library; the addresses come from GetProcAddress
// alone.
struct Exports {
    decltype(&CreatePackage) createPackage = nullptr;
    decltype(&Package_XML_Process) packageXmlProcess = nullptr;
    decltype(&Package_ImageCopy) packageImageCopy = nullptr;
    decltype(&FindPackage) findPackage = nullptr;
    decltype(&GetPackageCode) getPackageCode = nullptr;
    decltype(&GetPackageName) getPackageName = nullptr;
    decltype(&GetPackageImage1) getPackageImage1 = nullptr;
    decltype(&GetPackageImage2) getPackageImage2 = nullptr;
    decltype(&GetInstallURL) getInstallUrl = nullptr;
    decltype(&GetUnInstallURL) getUninstallUrl = nullptr;
    decltype(&Read_NAME) readName = nullptr;
    decltype(&AddFontEx) addFontEx = nullptr;
    decltype(&GetOSVersion) getOsVersion = nullptr;
    decltype(&GetProcessorType) getProcessorType = nullptr;
    decltype(&isOnline) isOnlineNow = nullptr;
};

// The library, the bound pointers and the list of missing names are static and serve the whole
// suite. The folder and the document path are ordinary members, and since GoogleTest builds a new
// fixture object for each test, every test starts without a Package.dat.
class GlyphardDllTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = new winkit::LibraryHandle(::LoadLibraryW(font_test::TestFilePath(GH_GLYPHARD_DLL).c_str()));
        // Without the library there is nothing to bind. The failure is reported by SetUp, in each
        // test, before a null pointer could be called.
        if (!*library_) return;
        Bind(dll_.createPackage, "CreatePackage");
        Bind(dll_.packageXmlProcess, "Package_XML_Process");
        Bind(dll_.packageImageCopy, "Package_ImageCopy");
        Bind(dll_.findPackage, "FindPackage");
        Bind(dll_.getPackageCode, "GetPackageCode");
        Bind(dll_.getPackageName, "GetPackageName");
        Bind(dll_.getPackageImage1, "GetPackageImage1");
        Bind(dll_.getPackageImage2, "GetPackageImage2");
        Bind(dll_.getInstallUrl, "GetInstallURL");
        Bind(dll_.getUninstallUrl, "GetUnInstallURL");
        Bind(dll_.readName, "Read_NAME");
        Bind(dll_.addFontEx, "AddFontEx");
        Bind(dll_.getOsVersion, "GetOSVersion");
        Bind(dll_.getProcessorType, "GetProcessorType");
        Bind(dll_.isOnlineNow, "isOnline");
    }
    // The pointers are cleared together with the library, since an address inside it means nothing
    // once it is unloaded.
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
        dll_ = {};
    }
    // A fatal failure here makes GoogleTest skip the test body, so the bodies may call through
    // dll_ without checking for null.
    void SetUp() override {
        ASSERT_TRUE(*library_) << "GlyphardDll.dll does not load";
        ASSERT_TRUE(missing_.empty()) << "not exported under its plain name: " << missing_;
    }

    // Looks up one export and casts it to the type of the pointer it fills. The cast goes through
    // void* because GetProcAddress returns a generic function type. A name that is not found is
    // added to missing_ instead of ending the search, so one run reports all of them, for example
    // "FindPackage isOnline ".
    template <typename Function>
    static void Bind(Function& function, const char* name) {
        function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library_->get(), name)));
        if (function == nullptr) missing_ += std::string(name) + " ";
    }

    // A package file of the folder, in the stored form.
    std::wstring PackageFile(const std::wstring& name, const std::wstring& text) {
        const std::wstring path = folder_.File(name);
        WritePackageFileText(path, text);
        return path;
    }

    // Installs into this test's document and passes on the export's result: nonzero when the
    // package was added, 0 when it was not. registerAll decides the ACTIVE value its fonts get, 1
    // or 0.
    int Install(const wchar_t* userId, const std::wstring& packageFile, int registerAll) {
        return dll_.packageXmlProcess(userId, document_.c_str(), packageFile.c_str(), registerAll);
    }

    // The package codes in document order. A document that does not load gives a text no package
    // uses as its code, so a comparison fails visibly and is not mistaken for an empty list.
    std::vector<std::wstring> ListedCodes() {
        std::vector<std::wstring> codes;
        auto root = ReadStoredDocument(document_);
        if (root == nullptr) return {L"<document does not load>"};
        for (const XmlNode* package : ListedPackages(*root)) codes.push_back(Value(package, L"PackageCode"));
        return codes;
    }

    static winkit::LibraryHandle* library_;
    static Exports dll_;
    static std::string missing_;
    // Declared before document_, whose initializer uses it: members are initialized in the order
    // of their declaration.
    ScratchFolder folder_;
    // In a folder that does not exist yet: the first install makes it.
    std::wstring document_ = folder_.File(L"program\\Package.dat");
};

winkit::LibraryHandle* GlyphardDllTest::library_ = nullptr;
Exports GlyphardDllTest::dll_;
std::string GlyphardDllTest::missing_;

}  // namespace

TEST_F(GlyphardDllTest, TwoInstallsKeepBothPackagesTheFirstWithoutUserId) {
    ASSERT_NE(Install(L"kim", PackageFile(L"a.pck", PackageFileText(L"A100", L"가 꾸러미", {L"a1.ttf", L"a2.ttf"})), 1), 0);
    ASSERT_NE(Install(L"lee", PackageFile(L"b.pck", PackageFileText(L"B200", L"나 꾸러미", {L"b1.otf"})), 0), 0);

    auto root = ReadStoredDocument(document_);
    ASSERT_NE(root, nullptr);
    const auto packages = ListedPackages(*root);
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(Value(packages[0], L"PackageName"), L"가 꾸러미");
    // "kim" was given, but the install that creates the document records no user. Find returns
    // null only if the element itself is absent, so an empty UserId would fail here.
    EXPECT_EQ(Find(packages[0], {L"UserId"}), nullptr);
    EXPECT_EQ(FontValues(packages[0], L"ACTIVE"), (std::vector<std::wstring>{L"1", L"1"}));
    EXPECT_EQ(Value(packages[1], L"UserId"), L"lee");
    // The package file says picture.bmp. The document names the picture after the package code
    // instead, in the same form Package_ImageCopy gives its copy.
    EXPECT_EQ(Value(packages[1], L"ImageFile"), L"package_B200.bmp");
    EXPECT_EQ(FontValues(packages[1], L"ACTIVE"), (std::vector<std::wstring>{L"0"}));
    EXPECT_EQ(FontValues(packages[1], L"FONTNAME"), (std::vector<std::wstring>{L"b1.otf 글꼴"}));
}

TEST_F(GlyphardDllTest, ReinstallMovesToTheEndWithFreshActiveValues) {
    ASSERT_NE(Install(L"", PackageFile(L"a.pck", PackageFileText(L"A100", L"A", {L"a1.ttf", L"a2.ttf"})), 1), 0);
    ASSERT_NE(Install(L"", PackageFile(L"b.pck", PackageFileText(L"B200", L"B", {L"b1.ttf"})), 1), 0);
    // The code differs from the first only in letter case and still counts as the same package.
    // The old entry goes and the new one is appended with its own spelling: A100, B200 becomes
    // B200, a100.
    ASSERT_NE(Install(L"", PackageFile(L"a2.pck", PackageFileText(L"a100", L"A again", {L"a1.ttf", L"a3.ttf"})), 0), 0);

    EXPECT_EQ(ListedCodes(), (std::vector<std::wstring>{L"B200", L"a100"}));
    auto root = ReadStoredDocument(document_);
    ASSERT_NE(root, nullptr);
    const auto packages = ListedPackages(*root);
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(FontValues(packages[0], L"ACTIVE"), (std::vector<std::wstring>{L"1"}));
    // Both fonts take 0 from this install, even a1.ttf, which was 1 in the entry that was
    // replaced. a2.ttf is not in the new package file and is gone.
    EXPECT_EQ(FontValues(packages[1], L"ACTIVE"), (std::vector<std::wstring>{L"0", L"0"}));
    EXPECT_EQ(FontValues(packages[1], L"FILENAME"), (std::vector<std::wstring>{L"a1.ttf", L"a3.ttf"}));
}

TEST_F(GlyphardDllTest, FindPackageTrimsAndIgnoresCase) {
    EXPECT_EQ(dll_.findPackage(document_.c_str(), L"PK-7"), 0) << "no document yet";
    ASSERT_NE(Install(L"u", PackageFile(L"p.pck", PackageFileText(L"Pk-7", L"P", {})), 0), 0);
    // The stored code has blanks and a tab around it, so the lookup of "qz-9" below succeeds only
    // if the listed side is trimmed as well as the argument.
    ASSERT_NE(Install(L"u", PackageFile(L"q.pck", PackageFileText(L"  Qz-9\t", L"Q", {})), 0), 0);
    const struct {
        // "Pk" is there to show that the whole code must match, not just its beginning.
        const wchar_t* code;
        unsigned char listed;
    } cases[] = {{L"Pk-7", 1}, {L"  pk-7 ", 1}, {L"PK-7", 1}, {L"qz-9", 1}, {L"Pk-8", 0}, {L"Pk", 0}};
    for (const auto& c : cases) EXPECT_EQ(dll_.findPackage(document_.c_str(), c.code), c.listed) << c.code;
}

TEST_F(GlyphardDllTest, LowerCaseElementNamesReadAlike) {
    ASSERT_NE(Install(L"u", PackageFile(L"upper.pck", PackageFileText(L"UP", L"U", {L"x.ttf", L"y.ttf"})), 1), 0);
    ASSERT_NE(Install(L"u", PackageFile(L"lower.pck", PackageFileText(L"LOW", L"L", {L"x.ttf", L"y.ttf"}, true)), 1), 0);
    auto root = ReadStoredDocument(document_);
    ASSERT_NE(root, nullptr);
    const auto packages = ListedPackages(*root);
    ASSERT_EQ(packages.size(), 2u);
    for (const wchar_t* field : {L"ACTIVE", L"FILENAME", L"FONTNAME", L"VERSION", L"FILESIZE", L"BUYDATE", L"Kind", L"FILEPATH"}) {
        EXPECT_EQ(FontValues(packages[1], field), FontValues(packages[0], field)) << field;
        // Two empty lists would be equal too, so the size proves that both fonts were found under
        // their lower case element names.
        EXPECT_EQ(FontValues(packages[1], field).size(), 2u) << field;
    }
}

TEST_F(GlyphardDllTest, FailuresAreResultsAndLeaveTheDocumentAlone) {
    ASSERT_NE(Install(L"u", PackageFile(L"a.pck", PackageFileText(L"A", L"A", {})), 0), 0);
    EXPECT_EQ(Install(L"u", folder_.File(L"missing.pck"), 0), 0);
    // Readable markup, but not in the symbol code a package file is stored in, so it is refused
    // although its elements would make sense.
    folder_.WriteText(L"plain.pck", "<PackageInfo><PackageCode>PLAIN</PackageCode></PackageInfo>");
    EXPECT_EQ(Install(L"u", folder_.File(L"plain.pck"), 0), 0) << "a package file that is no document";
    EXPECT_EQ(ListedCodes(), (std::vector<std::wstring>{L"A"}));

    {
        // Held open by another program: the new document cannot replace it, and the call says so.
        winkit::FileHandle held(::CreateFileW(document_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(Install(L"u", PackageFile(L"b.pck", PackageFileText(L"B", L"B", {})), 0), 0);
    }
    // Read only after the block has closed the handle: with a share mode of 0 this reader would be
    // kept out as well.
    EXPECT_EQ(ListedCodes(), (std::vector<std::wstring>{L"A"}));
    for (const std::wstring& name : folder_.Names()) EXPECT_EQ(name.find(L".tmp"), std::wstring::npos) << name;

    // Null arguments give each export's own failure value. That is 0 for most, but -1 for
    // Read_NAME, where 0 means success. CreatePackage has no result, so the test only shows that
    // it returns. GetUnInstallURL returns a pointer, which must lead to empty text and not be
    // null.
    const std::wstring package = folder_.File(L"a.pck");
    EXPECT_EQ(dll_.packageXmlProcess(L"u", nullptr, package.c_str(), 0), 0);
    EXPECT_EQ(dll_.packageXmlProcess(nullptr, document_.c_str(), nullptr, 0), 0);
    EXPECT_EQ(dll_.findPackage(nullptr, L"A"), 0);
    EXPECT_EQ(dll_.getPackageCode(package.c_str(), nullptr), 0);
    EXPECT_EQ(dll_.readName(nullptr, nullptr), -1);
    EXPECT_EQ(dll_.addFontEx(nullptr), 0);
    dll_.createPackage(nullptr);
    EXPECT_STREQ(dll_.getUninstallUrl(nullptr), L"");
    // A null user id is no error, unlike a null path. Package A is already listed, so this is a
    // reinstall.
    ASSERT_NE(Install(nullptr, package, 0), 0) << "no user signed in";
}

// The caller learns why from the thread's last error, read at once after the call; a package
// whose text the document cannot keep is told apart, so that the program can say so.
TEST_F(GlyphardDllTest, AFailedInstallSaysWhyInTheLastError) {
    ASSERT_NE(Install(L"u", PackageFile(L"a.pck", PackageFileText(L"A", L"A", {})), 0), 0);
    // Success sets the last error too, so a caller does not see a code left over from some earlier
    // call.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    folder_.WriteText(L"plain.pck", "<PackageInfo><PackageCode>PLAIN</PackageCode></PackageInfo>");
    // The package files are written while this table is built, which keeps file work out of the
    // stretch between an install and the reading of its error. The last two cases differ in where
    // the text stands: in the package's code, and in a field of one of its fonts.
    const struct {
        const char* what;
        std::wstring package;
        DWORD error;
    } cases[] = {
        {"no package file", folder_.File(L"missing.pck"), ERROR_FILE_NOT_FOUND},
        {"not a package file", folder_.File(L"plain.pck"), ERROR_INVALID_DATA},
        {"a code of one vertical tab", PackageFile(L"vt.pck", PackageFileText(L"\v", L"VT", {L"v.ttf"})),
         kPackageTextNotKept},
        {"a font name of an ideographic space", PackageFile(L"sp.pck", PackageFileText(L"SP", L"SP", {L"\u3000"})),
         kPackageTextNotKept},
    };
    // The raw bytes are compared, not the elements, so a rewrite that kept the package list but
    // altered anything else would show.
    std::string before;
    ASSERT_TRUE(ReadWholeFile(document_, before));
    for (const auto& c : cases) {
        ::SetLastError(ERROR_SUCCESS);
        // Result and error go into locals before the first check, because the check macros may
        // call system functions that overwrite the thread's last error. Clearing it beforehand
        // keeps one case's code from passing for the next one's.
        const int added = Install(L"u", c.package, 1);
        const DWORD error = ::GetLastError();
        EXPECT_EQ(added, 0) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    std::string after;
    ASSERT_TRUE(ReadWholeFile(document_, after));
    EXPECT_TRUE(after == before) << "a refused package changed the document";
    EXPECT_EQ(dll_.packageXmlProcess(L"u", nullptr, folder_.File(L"a.pck").c_str(), 0), 0);
    // A null document path has its own code, distinct from the one for a package file that is not
    // found.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// Another program holds Package.dat so that it cannot be read but can be replaced (it shares
// deleting), or locks its bytes: the installation fails, and the packages listed stay.
TEST_F(GlyphardDllTest, ALockedDocumentIsLeftAsItIs) {
    ASSERT_NE(Install(L"u", PackageFile(L"a.pck", PackageFileText(L"A", L"A", {})), 0), 0);
    std::string before;
    ASSERT_TRUE(ReadWholeFile(document_, before));
    // The two ways fail at different points. Without shared reading the document cannot even be
    // opened for reading; with its bytes locked it opens, but reading them fails. An install that
    // took either for "no document yet" would write a new one holding only B and lose A.
    for (bool rangeLock : {false, true}) {
        SCOPED_TRACE(rangeLock ? "bytes locked" : "opened without sharing reads");
        {
            winkit::FileHandle held(::CreateFileW(document_.c_str(), GENERIC_READ,
                                                  rangeLock ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                                            : FILE_SHARE_DELETE,
                                                  nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(held);
            // A zero offset with both length halves at MAXDWORD covers the file from its first
            // byte, whatever its size. Such a lock belongs to the handle, so it also stops other
            // handles of this same process, which is how the DLL meets it here.
            OVERLAPPED whole{};
            if (rangeLock) {
                ASSERT_TRUE(::LockFileEx(held.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));
            }
            EXPECT_EQ(Install(L"u", PackageFile(L"b.pck", PackageFileText(L"B", L"B", {})), 1), 0);
            // Windows does release a lock when its handle closes, but at no promised moment.
            // Unlocking explicitly, with the same range, lets the read below succeed at once.
            if (rangeLock) ::UnlockFileEx(held.get(), 0, MAXDWORD, MAXDWORD, &whole);
        }
        std::string after;
        ASSERT_TRUE(ReadWholeFile(document_, after));
        EXPECT_TRUE(after == before) << "the locked document was replaced";
        EXPECT_EQ(ListedCodes(), (std::vector<std::wstring>{L"A"}));
    }
}

// A path in a package field keeps its backslashes all the way into Package.dat, as the program
// reads it, and through the accessors.
TEST_F(GlyphardDllTest, BackslashesOfAPackageFileReachPackageDat) {
    const std::wstring package = PackageFile(
        L"p.pck", L"<P><PackageCode>P</PackageCode><InstallURL>http://x.example/a\\b</InstallURL>"
                  L"<FontList><FontFile><FILENAME>a.ttf</FILENAME><FILEPATH>C:\\Fonts\\a.ttf</FILEPATH></FontFile>"
                  L"</FontList></P>");
    ASSERT_NE(Install(L"u", package, 1), 0);
    // Installing Q reads the document and writes it again, so P's values go through the stored
    // form a second time. A backslash doubled or dropped on the way would show up in packages[0].
    ASSERT_NE(Install(L"u", PackageFile(L"q.pck", PackageFileText(L"Q", L"Q", {})), 1), 0);  // P is copied over
    auto root = ReadStoredDocument(document_);
    ASSERT_NE(root, nullptr);
    const auto packages = ListedPackages(*root);
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(FontValues(packages[0], L"FILEPATH"), std::vector<std::wstring>{L"C:\\Fonts\\a.ttf"});
    EXPECT_EQ(Value(packages[0], L"InstallURL"), L"http://x.example/a\\b");
    // Filled with marks and no NUL, so the comparison below also depends on the accessor writing
    // its own terminator.
    std::vector<wchar_t> out(kPackageFieldCapacity, L'#');
    EXPECT_EQ(dll_.getInstallUrl(package.c_str(), out.data()), 1);
    EXPECT_STREQ(out.data(), L"http://x.example/a\\b");
}

TEST_F(GlyphardDllTest, CreatePackageWritesAnEmptyDocumentOverAnOldOne) {
    ASSERT_NE(Install(L"u", PackageFile(L"a.pck", PackageFileText(L"A", L"A", {})), 0), 0);
    dll_.createPackage(document_.c_str());
    auto root = ReadStoredDocument(document_);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::wstring(root->name), L"hanva");
    // PackageList has to be present even with nothing in it. The next check could not tell, since
    // ListedPackages also returns nothing when the element is missing.
    EXPECT_EQ(ChildNames(root.get()), (std::vector<std::wstring>{L"Date", L"PackageList"}));
    EXPECT_TRUE(ListedPackages(*root).empty());
}

TEST_F(GlyphardDllTest, PackageFileAccessors) {
    const std::wstring package = PackageFile(L"p.pck", PackageFileText(L"CODE-1", L"이름", {}));
    // These five share one signature and can be run from one table. GetUnInstallURL returns its
    // text instead of filling a buffer, so it is checked separately below.
    const struct {
        decltype(&GetPackageCode) accessor;
        const wchar_t* expected;
    } cases[] = {
        {dll_.getPackageCode, L"CODE-1"},
        {dll_.getPackageName, L"이름"},
        {dll_.getPackageImage1, L"picture.bmp"},
        {dll_.getPackageImage2, L"picture366.bmp"},
        {dll_.getInstallUrl, L"http://fonts.example/install"},
    };
    for (const auto& c : cases) {
        std::vector<wchar_t> out(kPackageFieldCapacity, L'#');
        EXPECT_EQ(c.accessor(package.c_str(), out.data()), 1);
        EXPECT_STREQ(out.data(), c.expected);
        // A failed call writes nothing, so the caller keeps what the buffer held. That is also why
        // eight characters are enough here.
        wchar_t untouched[8] = L"same";
        EXPECT_EQ(c.accessor(folder_.File(L"missing.pck").c_str(), untouched), 0);
        EXPECT_STREQ(untouched, L"same");
    }
    EXPECT_STREQ(dll_.getUninstallUrl(package.c_str()), L"http://fonts.example/uninstall");
    EXPECT_STREQ(dll_.getUninstallUrl(folder_.File(L"missing.pck").c_str()), L"");

    // A missing field is empty text; a value longer than the promised capacity is cut.
    const std::wstring longName(3000, L'가');
    const std::wstring sparse = PackageFile(L"s.pck", L"<P><PackageName>" + longName + L"</PackageName></P>");
    // Sixteen marks more than an accessor may fill, so that a write past the capacity stays inside
    // the vector and can be seen.
    std::vector<wchar_t> out(kPackageFieldCapacity + 16, L'#');
    EXPECT_EQ(dll_.getPackageCode(sparse.c_str(), out.data()), 1);
    EXPECT_STREQ(out.data(), L"");
    EXPECT_EQ(dll_.getPackageName(sparse.c_str(), out.data()), 1);
    // The capacity includes the terminator, so one character fewer of the name fits. The NUL takes
    // index kPackageFieldCapacity - 1, and the mark right behind it must survive.
    EXPECT_EQ(std::wstring(out.data()), longName.substr(0, kPackageFieldCapacity - 1));
    EXPECT_EQ(out[kPackageFieldCapacity], L'#');
}

TEST_F(GlyphardDllTest, ImageCopyNamesThePictureAfterTheCodeAndStaysInTheImagesFolder) {
    // Only the program folder is made here; the images folder below it comes from the first copy.
    folder_.MakeFolder(L"program");
    folder_.WriteText(L"pic.bmp", "BM first");
    const std::wstring program = folder_.File(L"program");
    const std::wstring picture = folder_.File(L"pic.bmp");
    EXPECT_EQ(dll_.packageImageCopy(picture.c_str(), L"K1", program.c_str()), 1);
    // Same code, new content: the second copy must replace the first, as when a package is
    // installed again with a new picture.
    folder_.WriteText(L"pic.bmp", "BM second");
    EXPECT_EQ(dll_.packageImageCopy(picture.c_str(), L"K1", program.c_str()), 1);
    EXPECT_EQ(font_test::ReadFileBytes(folder_.Native() / "program" / "images" / "package_K1.bmp"),
              font_test::Bytes({'B', 'M', ' ', 's', 'e', 'c', 'o', 'n', 'd'}));

    EXPECT_EQ(dll_.packageImageCopy(folder_.File(L"none.bmp").c_str(), L"K2", program.c_str()), 0);
    EXPECT_FALSE(folder_.Exists(L"program\\images\\package_K2.bmp"));
    // Codes come from package files: none of these may name a file elsewhere.
    for (const wchar_t* code : {L"..\\..\\evil", L"x/../../evil", L"C:\\evil", L"x:stream"}) {
        EXPECT_EQ(dll_.packageImageCopy(picture.c_str(), code, program.c_str()), 0) << code;
    }
    // Listing the folder finds a stray file under any name. A code such as "x:stream", for
    // instance, could name an NTFS stream and leave a file called package_x, which a check for one
    // expected name would miss.
    std::vector<std::wstring> images;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Native() / "program" / "images"))
        images.push_back(entry.path().filename().wstring());
    EXPECT_EQ(images, (std::vector<std::wstring>{L"package_K1.bmp"}));
    EXPECT_FALSE(folder_.Exists(L"evil.bmp"));
}

TEST_F(GlyphardDllTest, ReadNameCopiesTheNameTableOfRealFonts) {
    for (const char* hostPath : {GH_FONT_NANUM_GOTHIC, GH_FONT_DEJAVU_SANS}) {
        const std::string path = font_test::TestFilePath(hostPath).string();
        // Room for the largest valid table, and guard bytes behind it.
        std::vector<char> out(kLargestNameTable + 1 + 64, '\x5A');
        ASSERT_EQ(dll_.readName(path.c_str(), out.data()), 0) << path;
        const auto* table = reinterpret_cast<const std::uint8_t*>(out.data());
        // The result 0 carries no length, so it is taken from the terminator, searched from the
        // back because a name table holds zero bytes of its own. The last NUL is the terminator,
        // as the filling is nonzero. base() points one past it: for a table of 5 bytes the NUL is
        // at 5, base() at 6, and the length is 5.
        const std::size_t length = std::find(out.rbegin(), out.rend(), '\0').base() - out.begin() - 1;
        // Also catches a buffer without any NUL: the subtraction then gives -1, which becomes a
        // huge unsigned value. The test has to stop here, because the length bounds the reads that
        // follow.
        ASSERT_LT(length, kLargestNameTable + 1);
        const auto families = font_test::WindowsNames(table, length, 1);
        EXPECT_FALSE(families.empty()) << path;
        // The search above finds only the last NUL; this shows that no other byte was written
        // behind it.
        EXPECT_TRUE(std::all_of(out.begin() + length + 1, out.end(), [](char c) { return c == '\x5A'; }));
    }
    folder_.WriteText(L"not-a-font.ttf", "plain text, no tables at all");
    char out[64] = {};
    EXPECT_EQ(dll_.readName(WideToAnsi(folder_.File(L"not-a-font.ttf")).c_str(), out), -1);
    EXPECT_EQ(dll_.readName("Z:\\no\\such\\font.ttf", out), -1);
}

TEST_F(GlyphardDllTest, AddFontExAddsRealFontsOnly) {
    const std::wstring font = font_test::TestFilePath(GH_FONT_NANUM_GOTHIC).wstring();
    // EXPECT and not ASSERT, so that the removal on the next line runs even if the check fails and
    // the font does not outlast the test.
    EXPECT_EQ(dll_.addFontEx(font.c_str()), 1);
    ::RemoveFontResourceExW(font.c_str(), 0, nullptr);
    folder_.WriteText(L"not-a-font.ttf", "plain text");
    EXPECT_EQ(dll_.addFontEx(folder_.File(L"not-a-font.ttf").c_str()), 0);
}

TEST_F(GlyphardDllTest, SystemInformation) {
    // The machine's processor, even for a 32-bit process on 64-bit Windows.
    SYSTEM_INFO system{};
    ::GetNativeSystemInfo(&system);
    // 2 stands for x64, 1 for 32-bit x86, and 0 for any other architecture, such as ARM64.
    const int expected = system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64   ? 2
                         : system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL ? 1
                                                                                         : 0;
    EXPECT_EQ(dll_.getProcessorType(), expected);
    // The Windows version and the connection depend on the machine the test runs on, so only the
    // range of the results can be checked.
    const int os = dll_.getOsVersion();
    EXPECT_TRUE(os >= 0 && os <= 6) << os;
    const int online = dll_.isOnlineNow();
    EXPECT_TRUE(online == 0 || online == 1) << online;
}
