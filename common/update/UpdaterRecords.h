#pragma once
// The updater's two records in the "update" folder, stored as encoded documents:
// - the release it could not install ("UpdateFailure.dat"): its tag, version, the file it
//   stopped at and why, and the offered manifest's text, so the main program's start-up check
//   does not ask about that same release again (a changed manifest is a new offer);
// - the journal of an install in progress ("UpdateJournal.dat"): the offered manifest's text and
//   each file about to change, with whether an installed file was moved aside for it.

#include <string>
#include <vector>

#include "common/update/InstallFailure.h"

namespace common {
class XmlNode;
}

namespace common::update {

struct FailedRelease {
    std::wstring updateDate;
    std::wstring version;
    InstallFailure failure;
    std::wstring manifest;  // ManifestText of the offered manifest
};

FailedRelease DescribeFailedRelease(const XmlNode& offered, const InstallFailure& failure);
void WriteFailedRelease(const FailedRelease& release, XmlNode& root);
FailedRelease ReadFailedRelease(const XmlNode& root);
bool IsSameRelease(const FailedRelease& release, const XmlNode& offered);

struct JournalEntry {
    std::wstring fileName;  // FILENAME: where it is installed and where its old file waits
    bool movedOld = false;  // an installed file was there and is moved aside
};

struct InstallJournal {
    std::wstring manifest;  // ManifestText of the release being installed
    std::vector<JournalEntry> files;
};

void WriteInstallJournal(const InstallJournal& journal, XmlNode& root);
InstallJournal ReadInstallJournal(const XmlNode& root);

}  // namespace common::update
