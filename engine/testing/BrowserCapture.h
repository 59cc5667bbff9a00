#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine::testing {

/// While it lives, Platform::OpenURL records the addresses it would open instead of
/// starting a browser; the opener set before is put back at the end.
class BrowserCapture {
public:
    BrowserCapture()
        : m_previous(Platform::SetBrowserOpener([this](const std::string& url) {
              std::lock_guard lock(m_mutex);
              m_opened.push_back(url);
          })) {}
    ~BrowserCapture() { Platform::SetBrowserOpener(std::move(m_previous)); }
    BrowserCapture(const BrowserCapture&) = delete;
    BrowserCapture& operator=(const BrowserCapture&) = delete;

    std::vector<std::string> opened() const {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
    Platform::BrowserOpener m_previous;
};

}  // namespace engine::testing
