#pragma once
// What the two programs decide from the manifests they could read.

class XmlNode;

namespace glyphard::update {

// The main program's start-up check: with both manifests a newer build is an update (a newer
// major or minor version only sets `newVersionBadge`); a missing installed manifest counts as an
// old installation; without the offered manifest there is none.
bool UpdateNeeded(const XmlNode* installed, const XmlNode* offered, bool& newVersionBadge);

enum class UpdaterStart {
    kClose,   // nothing to do: the updater closes and restarts the program at once
    kUpdate,  // download and install the offered release
};

// The updater's decision: both manifests written out as text and compared; any difference is an
// update, except an offered version lower than the installed one (never a rollback). Without an
// installed manifest the offered one is installed; without an offered one nothing is.
UpdaterStart DecideUpdaterStart(const XmlNode* installed, const XmlNode* offered);

}  // namespace glyphard::update
