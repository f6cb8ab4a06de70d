#pragma once
// The main window's update part: the update check at start (Glyphard_Update) and the hand-off
// to the updater.

#include "Glyphard/parts/IUpdatePart.h"

namespace glyphard {

class UpdatePart final : public IUpdatePart {
public:
    explicit UpdatePart(IMainWindowHost& host) : host_(host) {}

    // Online and not started with "noupdate" and UpdateYN "Yes": compares the installed manifest
    // with the offered one and asks about a newer build; Yes starts the updater (true: the
    // program ends; when the updater does not start, the user is told and the start goes on).
    // Then a pending copy of the updater is put in place.
    bool Glyphard_Update() override;
    bool StartUpdater() override;

private:
    IMainWindowHost& host_;
};

}  // namespace glyphard
