#pragma once

#include <string_view>

#include "game/frame/popup/PopupManager.h"

namespace ScenesScripts::FocusClock {

/// The wait overlay for as long as the scope lives, removed also when a task holding it is
/// dropped (its owner went mid-request): an overlay left behind would block the screen for good.
class LoadingOverlay {
public:
    explicit LoadingOverlay(std::string_view title) : m_loading(title) {}
    ~LoadingOverlay() { m_loading.KillLoading(); }
    LoadingOverlay(const LoadingOverlay&) = delete;
    LoadingOverlay& operator=(const LoadingOverlay&) = delete;

    void Remove() { m_loading.KillLoading(); }

private:
    Common::PopupManager::ShowLoading m_loading;
};

}  // namespace ScenesScripts::FocusClock
