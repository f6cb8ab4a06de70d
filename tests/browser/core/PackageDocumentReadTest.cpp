// The package document read away from the window's thread and handed to the library: the same
// tree and branch as a read in place, and the library's old tree comes back whole; a dropped
// read is never handed over, and nothing of a read outlives its reader.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/browser/core/BrowserCoreTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "common/codec/StoredDocument.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/PackageDocumentRead.h"
#include "Glyphard/library/PackageDocumentReader.h"

using browser_test::Parse;
using common::XML_Save;
using common::XmlFindChild;
using common::XmlGetChildValue;
using glyphard::library::CPackage;

// Follows one document from the file, through a read on a second thread, into the library, and
// then writes it out again from there.
TEST(PackageDocumentRead, AThreadsReadIsAdoptedWholeAndTheOldTreeComesBack) {
    ScratchFolder folder;
    const std::wstring path = folder.File(L"Package.dat");
    auto document = Parse(LR"(<hanva><PackageList><Package><PackageName>First</PackageName>
        <FontList><FONTFILE><ACTIVE>1</ACTIVE><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME></FONTFILE></FontList>
        </Package></PackageList></hanva>)");
    ASSERT_TRUE(XML_Save(path, *document));

    PackageDocumentRead read;
    // The join ends the thread before read is touched here, so the shared object needs no lock.
    std::thread([&] { ReadPackageDocument(path, read); }).join();
    ASSERT_TRUE(read.present);
    ASSERT_TRUE(read.branch.has_value());
    ASSERT_EQ(read.branch->packages.size(), 1u);
    EXPECT_EQ(read.branch->packages[0].node->fonts[0].FILENAME, L"a.ttf");
    ASSERT_EQ(read.packageRows.size(), 1u) << "the package list's row is read with it";
    EXPECT_EQ(read.packageRows[0].record.PACKAGENAME, L"First");
    // The package's single FONTFILE gives a count of 1.
    EXPECT_EQ(read.packageRows[0].count, 1);

    CPackage library;
    // Marks the library's old tree, so it can be recognised after the exchange.
    library.m_packageRoot.AppendChild(L"Before", L"");
    // The root is passed by reference and exchanged: afterwards the library holds the document and
    // read.root holds the tree marked Before.
    library.AdoptPackageDocument(read.root, read.present);
    EXPECT_TRUE(library.IsPackageDocumentPresent());
    EXPECT_EQ(XmlGetChildValue(XmlFindChild(XmlFindChild(&library.m_packageRoot, L"PackageList"), L"Package"),
                               L"PackageName"),
              L"First");
    EXPECT_NE(XmlFindChild(&read.root, L"Before"), nullptr) << "the replaced tree goes back to the reader";
    // The adopted tree is the library's to change and write.
    XmlFindChild(&library.m_packageRoot, L"PackageList")->AppendChild(L"Package", L"");
    // Saving after a change shows that the adopted tree works as an ordinary one in the library,
    // with no tie to the thread that read it.
    EXPECT_TRUE(XML_Save(path, library.m_packageRoot));
}

TEST(PackageDocumentRead, NoDocumentOrABrokenOneReadsAsNoPackages) {
    ScratchFolder folder;
    folder.WriteText(L"Broken.dat", "not a document");
    folder.WriteText(L"Empty.dat", "");
    // Four ways to have no document: no path at all, text that is not in the stored form, a file
    // of zero bytes and a file that doesn't exist.
    for (const std::wstring& path : {std::wstring(), folder.File(L"Broken.dat"), folder.File(L"Empty.dat"),
                                     folder.File(L"Missing.dat")}) {
        PackageDocumentRead read;
        // Set to true beforehand, so the check below proves that the read itself clears the flag.
        read.present = true;
        ReadPackageDocument(path, read);
        EXPECT_FALSE(read.present) << std::string(path.begin(), path.end());
        EXPECT_FALSE(read.branch.has_value());
        EXPECT_TRUE(read.packageRows.empty());
    }
}

namespace {

// What the window's message queue does with the reader's posted ends.
class EndedReads {
public:
    // Called from the reader's callback, while Next runs on the test's thread, so both take the
    // mutex.
    void Add(PackageDocumentReader::ReadId id) {
        std::lock_guard lock(mutex_);
        ids_.push_back(id);
        changed_.notify_all();
    }
    PackageDocumentReader::ReadId Next() {
        std::unique_lock lock(mutex_);
        // The predicate covers an id added before the wait began, so no end is missed. There is no
        // timeout: a read that never reports its end leaves the test waiting.
        changed_.wait(lock, [this] { return !ids_.empty(); });
        const auto id = ids_.front();
        // Ids are taken from the front, in the order the ends arrived.
        ids_.erase(ids_.begin());
        return id;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<PackageDocumentReader::ReadId> ids_;
};

std::wstring WriteOnePackage(ScratchFolder& folder, const wchar_t* file, const wchar_t* packageName) {
    auto document = Parse(std::wstring(L"<hanva><PackageList><Package><PackageName>") + packageName +
                          L"</PackageName><FontList/></Package></PackageList></hanva>");
    const std::wstring path = folder.File(file);
    EXPECT_TRUE(XML_Save(path, *document));
    return path;
}

}  // namespace

// Take gives a result only for the id of the current read. A replaced, dropped or already taken
// read gives null.
TEST(PackageDocumentReader, OnlyTheLatestReadIsHandedOverAndOnlyOnce) {
    ScratchFolder folder;
    const std::wstring first = WriteOnePackage(folder, L"First.dat", L"First");
    const std::wstring second = WriteOnePackage(folder, L"Second.dat", L"Second");
    EndedReads ended;
    // The callback uses ended by reference, so ended is declared first and outlives the reader.
    PackageDocumentReader reader([&](PackageDocumentReader::ReadId id) { ended.Add(id); });

    ASSERT_TRUE(reader.Start(first));
    // Waiting here means the first read has surely finished, so the null below comes from its
    // being replaced, not from its being still under way.
    const auto firstId = ended.Next();
    ASSERT_TRUE(reader.Start(second));  // a sign-out's reload while the first was not taken
    EXPECT_EQ(reader.Take(firstId), nullptr) << "a read that was replaced is never handed over";
    const auto secondId = ended.Next();
    std::unique_ptr<PackageDocumentRead> read = reader.Take(secondId);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->branch.has_value());
    EXPECT_EQ(read->branch->packages[0].label, L"Second");
    // The first Take moved the result out to the caller, so the same id has nothing left to give.
    EXPECT_EQ(reader.Take(secondId), nullptr);
    EXPECT_FALSE(reader.Reading());

    ASSERT_TRUE(reader.Start(first));
    reader.Drop();  // the close came during the read
    // A dropped read still reports its end. The id arrives as usual, but Take refuses it.
    EXPECT_EQ(reader.Take(ended.Next()), nullptr);
    EXPECT_FALSE(reader.Reading());
}

TEST(PackageDocumentReader, AReaderGoneDuringItsReadsWaitsForThem) {
    ScratchFolder folder;
    const std::wstring path = WriteOnePackage(folder, L"Package.dat", L"Only");
    EndedReads ended;
    {
        PackageDocumentReader reader([&](PackageDocumentReader::ReadId id) { ended.Add(id); });
        ASSERT_TRUE(reader.Start(path));
        // The second Start comes without waiting for the first read, so the reader may be
        // destroyed with both under way. The empty path gives a read that finds no document but
        // still has to report its end.
        ASSERT_TRUE(reader.Start(std::wstring()));
    }
    // Both reads ended before the reader was gone (the sanitizer sees a thread that outlived it).
    ended.Next();
    // Two calls for two reads: the replaced one must report its end as well, or this would wait
    // for good.
    ended.Next();
}
