// The package document read away from the window's thread and handed to the library: the same
// tree and branch as a read in place, and the library's old tree comes back whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "BrowserCoreTestSupport.h"
#include "ScratchFolder.h"
#include "codec/StoredDocument.h"
#include "library/CPackage.h"
#include "model/PackageDocumentRead.h"

using browser_test::Parse;
using common::XML_Save;
using common::XmlFindChild;
using common::XmlGetChildValue;
using glyphard::library::CPackage;

TEST(PackageDocumentRead, AThreadsReadIsAdoptedWholeAndTheOldTreeComesBack) {
    ScratchFolder folder;
    const std::wstring path = folder.File(L"Package.dat");
    auto document = Parse(LR"(<hanva><PackageList><Package><PackageName>First</PackageName>
        <FontList><FONTFILE><ACTIVE>1</ACTIVE><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME></FONTFILE></FontList>
        </Package></PackageList></hanva>)");
    ASSERT_TRUE(XML_Save(path, *document));

    PackageDocumentRead read;
    std::thread([&] { ReadPackageDocument(path, read); }).join();
    ASSERT_TRUE(read.present);
    ASSERT_TRUE(read.branch.has_value());
    ASSERT_EQ(read.branch->packages.size(), 1u);
    EXPECT_EQ(read.branch->packages[0].node->fonts[0].FILENAME, L"a.ttf");

    CPackage library;
    library.m_packageRoot.AppendChild(L"Before", L"");
    library.AdoptPackageDocument(read.root, read.present);
    EXPECT_TRUE(library.IsPackageDocumentPresent());
    EXPECT_EQ(XmlGetChildValue(XmlFindChild(XmlFindChild(&library.m_packageRoot, L"PackageList"), L"Package"),
                               L"PackageName"),
              L"First");
    EXPECT_NE(XmlFindChild(&read.root, L"Before"), nullptr) << "the replaced tree goes back to the reader";
    // The adopted tree is the library's to change and write.
    XmlFindChild(&library.m_packageRoot, L"PackageList")->AppendChild(L"Package", L"");
    EXPECT_TRUE(XML_Save(path, library.m_packageRoot));
}

TEST(PackageDocumentRead, NoDocumentOrABrokenOneReadsAsNoPackages) {
    ScratchFolder folder;
    folder.WriteText(L"Broken.dat", "not a document");
    folder.WriteText(L"Empty.dat", "");
    for (const std::wstring& path : {std::wstring(), folder.File(L"Broken.dat"), folder.File(L"Empty.dat"),
                                     folder.File(L"Missing.dat")}) {
        PackageDocumentRead read;
        read.present = true;
        ReadPackageDocument(path, read);
        EXPECT_FALSE(read.present) << std::string(path.begin(), path.end());
        EXPECT_FALSE(read.branch.has_value());
    }
}
