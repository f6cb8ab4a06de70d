// The updater's records survive their stored form, and a recorded failure stands for exactly the
// release it was made for.
#include <gtest/gtest.h>

#include <string>

#include "common/codec/StoredDocument.h"
#include "common/update/UpdateManifest.h"
#include "common/update/UpdaterRecords.h"
#include "common/xml/XmlNode.h"

using common::XmlNode;

namespace {

using namespace common::update;

// Written and read back the way the files are: the encoded document form.
void StoreAndLoad(const XmlNode& written, XmlNode& read) {
    std::string bytes;
    ASSERT_TRUE(common::WriteStoredDocument(written, [&](std::string_view piece) {
        bytes.append(piece);
        return true;
    }));
    ASSERT_TRUE(common::ParseStoredDocument(bytes, read));
}

struct Parsed {
    XmlNode root;
    explicit Parsed(const std::wstring& text) { EXPECT_NE(root.Load(text.c_str()), nullptr) << "cannot parse"; }
};

const wchar_t kBuild[] =
    L"<UPDATE><UPDATEDATE>20261216</UPDATEDATE><VERSION>1.8.0.10</VERSION><COMMENT>a \\ \"b\" &amp; c</COMMENT>"
    L"<FILELIST><FILE><FILENAME>docs_Guide.txt_0001</FILENAME><FILESIZE>31</FILESIZE></FILE></FILELIST></UPDATE>";

TEST(FailedRelease, ItsOwnReleaseOnlyAfterTheStoredForm) {
    Parsed offered(kBuild);
    const FailedRelease failed =
        DescribeFailedRelease(offered.root, InstallFailure{L"docs_Guide.txt_0001", reason::FolderMissing()});
    XmlNode written;
    WriteFailedRelease(failed, written);
    XmlNode stored;
    StoreAndLoad(written, stored);
    const FailedRelease read = ReadFailedRelease(stored);
    EXPECT_EQ(read.updateDate, L"20261216");
    EXPECT_EQ(read.version, L"1.8.0.10");
    EXPECT_EQ(read.failure.fileName, L"docs_Guide.txt_0001");
    EXPECT_EQ(read.failure.reason, reason::FolderMissing());

    // The offer as the next start reads it: the same text is the same release.
    Parsed again(kBuild);
    EXPECT_TRUE(IsSameRelease(read, again.root));
    std::wstring changed(kBuild);
    changed.replace(changed.find(L"31"), 2, L"32");
    Parsed otherFiles(changed);
    EXPECT_FALSE(IsSameRelease(read, otherFiles.root)) << "a changed manifest is offered again";
    Parsed otherRelease(L"<UPDATE><VERSION>1.8.0.11</VERSION></UPDATE>");
    EXPECT_FALSE(IsSameRelease(read, otherRelease.root));
    EXPECT_FALSE(IsSameRelease(FailedRelease{}, again.root)) << "a record without a manifest stands for nothing";
}

TEST(InstallJournal, NamesEachFileAndWhetherItsOldFileMovedAside) {
    Parsed offered(kBuild);
    InstallJournal journal{ManifestText(offered.root),
                           {{L"Release.txt_0001", true}, {L"docs_Guide.txt_0001", false}}};
    XmlNode written;
    WriteInstallJournal(journal, written);
    XmlNode stored;
    StoreAndLoad(written, stored);
    const InstallJournal read = ReadInstallJournal(stored);
    EXPECT_EQ(read.manifest, ManifestText(offered.root));
    ASSERT_EQ(read.files.size(), 2u);
    EXPECT_EQ(read.files[0].fileName, L"Release.txt_0001");
    EXPECT_TRUE(read.files[0].movedOld);
    EXPECT_EQ(read.files[1].fileName, L"docs_Guide.txt_0001");
    EXPECT_FALSE(read.files[1].movedOld);
}

}  // namespace
