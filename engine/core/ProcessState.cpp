#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// Constant-initialised, so statics of any file may register during dynamic initialisation.
constinit detail::ProcessStateEntry* g_newestEntry = nullptr;

}  // namespace

namespace detail {

ProcessStateEntry::ProcessStateEntry() : m_next(g_newestEntry) { g_newestEntry = this; }

ProcessStateEntry::~ProcessStateEntry() {
    for (ProcessStateEntry** link = &g_newestEntry; *link != nullptr; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            return;
        }
    }
}

}  // namespace detail

void ResetProcessState() {
    for (detail::ProcessStateEntry* entry = g_newestEntry; entry != nullptr; entry = entry->m_next) {
        entry->Reset();
    }
}

}  // namespace engine
