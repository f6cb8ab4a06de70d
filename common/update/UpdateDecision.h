#pragma once
// What the updater decides from the manifests it could read.

namespace common {
class XmlNode;
}

namespace common::update {

enum class UpdaterStart {
    kClose,   // nothing to do: the updater closes and restarts the program at once
    kUpdate,  // download and install the offered release
};

// The updater's decision: both manifests written out as text and compared; any difference is an
// update, except an offered version lower than the installed one (never a rollback). Without an
// installed manifest the offered one is installed; without an offered one nothing is.
UpdaterStart DecideUpdaterStart(const XmlNode* installed, const XmlNode* offered);

}  // namespace common::update
