/*
 * Runs coroutines in numbered slots and resumes each when its wait is over. Start runs a routine
 * at once up to its first wait; its awaiter then calls Suspend, which files a ticket of slot index
 * and serial in a time heap or a list. StepFrame and StepFixed collect tickets and pass those
 * still valid to Run, which resumes the innermost routine. Each new wait and each release bumps
 * the slot's serial, so outdated tickets can stay in the lists and are recognised later. Release
 * empties a slot for reuse.
 */
#include "engine/async/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/async/detail/DescribeException.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// Orders a heap so that its front is the earliest wake, ties in the order the waits began.
bool WakesLater(const auto& a, const auto& b) {
    return a.wake != b.wake ? a.wake > b.wake : a.order > b.order;
}

// Keeps steps from nesting: an inner step would clear m_due while the outer one is iterating over
// it. When the constructor throws, the destructor does not run, so the outer step's flag stays
// set.
class StepGuard {
public:
    explicit StepGuard(bool& stepping) : m_stepping(stepping) {
        if (m_stepping) throw EngineError("StepFrame/StepFixed cannot be called from inside a routine step");
        m_stepping = true;
    }
    ~StepGuard() { m_stepping = false; }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    bool& m_stepping;
};

}  // namespace

// Routine::promise_type and NestedRoutineAwaiter reach the scheduler here, where it is complete.

void Routine::promise_type::Suspend(const RoutineWait& wait) { m_scheduler->Suspend(m_slot, wait); }

// The owner is kept per slot, and a child shares its parent's slot, so a nested routine reports
// the owner of the root.
const std::shared_ptr<Lifetime>& Routine::promise_type::ownerLifetime() const {
    return m_scheduler->m_slots[m_slot].owner;
}

const std::string& Routine::promise_type::ownerName() const { return m_scheduler->m_slots[m_slot].ownerName; }

// Only links the child to the parent's slot; Run resumes it once the parent has suspended.
// m_running is set last, so a throw for an already started child leaves that child's frame to
// whoever is running it.
void NestedRoutineAwaiter::await_suspend(Routine::Handle parent) {
    Routine::Handle child = m_child->m_handle;
    Routine::promise_type& childPromise = child.promise();
    if (childPromise.m_started) throw EngineError("This routine is already running");
    Routine::promise_type& parentPromise = parent.promise();
    childPromise.m_started = true;
    childPromise.m_parent = parent;
    childPromise.m_scheduler = parentPromise.m_scheduler;
    childPromise.m_slot = parentPromise.m_slot;
    parentPromise.m_scheduler->EnterChild(parentPromise.m_slot, child);
    m_running = true;
}

RoutineScheduler::RoutineScheduler(const TimeState& time) : m_time(time) {}

RoutineScheduler::~RoutineScheduler() {
    // Destroying a frame may run code that calls Start; with this flag set, Start refuses instead
    // of filling slots during the sweep.
    m_destroying = true;
    for (std::uint32_t index = 0; index < m_slots.size(); ++index) {
        if (m_slots[index].live) Release(index);
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object& owner) {
    if (!routine.m_handle) throw EngineError("Cannot start an empty routine");
    Routine::promise_type& promise = routine.m_handle.promise();
    if (promise.m_started) throw EngineError("This routine was already started");
    // The routine is dropped unrun and the caller gets an empty handle, which reads as not
    // running.
    if (m_destroying || !owner.IsAlive()) return {};

    const std::uint32_t index = AllocateSlot();
    Slot& slot = m_slots[index];
    slot.root = std::move(routine);
    slot.leaf = slot.root.m_handle;
    slot.owner = owner.lifetime();
    slot.ownerName = owner.name();
    slot.status =
        std::make_shared<detail::RoutineStatus>(detail::RoutineStatus{this, slot.owner.get(), index, true});
    slot.live = true;
    promise.m_started = true;
    promise.m_scheduler = this;
    promise.m_slot = index;
    // Keyed by the raw Lifetime pointer. The slot's shared_ptr keeps that object alive, so the
    // address cannot come to mean another owner while the entry exists.
    m_slotsByOwner[slot.owner.get()].push_back(index);
    ++m_active;

    // Taken before Run, because a routine that finishes in its first run is released there and the
    // slot's status is reset.
    RoutineHandle handle(slot.status);
    Run(index);
    return handle;
}

bool RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!Holds(handle)) return false;
    return StopSlot(handle.m_status->slot);
}

bool RoutineScheduler::Stop(const RoutineHandle& handle, const Object& owner) {
    if (!Holds(handle)) return false;
    // A handle to another owner's routine is refused and that routine keeps running.
    if (m_slots[handle.m_status->slot].owner != owner.lifetime()) return false;
    return StopSlot(handle.m_status->slot);
}

std::size_t RoutineScheduler::StopAll(const Object& owner) {
    auto found = m_slotsByOwner.find(owner.lifetime().get());
    if (found == m_slotsByOwner.end()) return 0;
    // Stopping runs the frames' destructors, which may start or stop routines: work
    // from a copy and recheck each one.
    std::vector<Ticket> owned;
    owned.reserve(found->second.size());
    for (std::uint32_t index : found->second) owned.push_back({index, m_slots[index].serial});
    std::size_t stopped = 0;
    for (const Ticket& ticket : owned) {
        const Slot& slot = m_slots[ticket.slot];
        // The serial check skips a slot that was released and reused by a new routine since the
        // copy was made.
        if (slot.live && slot.serial == ticket.serial && StopSlot(ticket.slot)) ++stopped;
    }
    return stopped;
}

void RoutineScheduler::StopAll() {
    for (std::uint32_t index = 0; index < m_slots.size(); ++index) {
        if (m_slots[index].live) StopSlot(index);
    }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    return handle.IsRunning() && handle.m_status->scheduler == this;
}

// Also true for a routine whose owner just died: stopping it still frees it now.
bool RoutineScheduler::Holds(const RoutineHandle& handle) const {
    return handle.m_status && handle.m_status->running && handle.m_status->scheduler == this;
}

std::size_t RoutineScheduler::CountOwnedBy(const Object& owner) const {
    auto found = m_slotsByOwner.find(owner.lifetime().get());
    if (found == m_slotsByOwner.end()) return 0;
    // A routine stopped while its code is running stays in the owner's list until Release, so it
    // is left out of the count here.
    return static_cast<std::size_t>(
        std::count_if(found->second.begin(), found->second.end(),
                      [this](auto index) { return !m_slots[index].stopRequested; }));
}

void RoutineScheduler::StepFrame() {
    StepGuard guard(m_stepping);
    // Collect everything due before resuming anything: what resumed routines begin now
    // lands in the live lists and waits for the next step.
    m_due.clear();
    PopDue(m_gameTimeHeap, m_time.time, m_staleGameTime);
    PopDue(m_realtimeHeap, m_time.realtimeSinceStartup, m_staleRealtime);
    // A frame wait begun earlier in this same frame (in an Update, say) waits for the
    // next frame, as a frame wait promises.
    std::size_t keptFrameWaits = 0;
    for (const Ticket& ticket : m_nextFrame) {
        // A wait begun at frameCount 10 is kept while the count is 10 and becomes due at 11. Kept
        // tickets are compacted to the front in their original order.
        if (IsWaiting(ticket) && m_slots[ticket.slot].waitFrame >= m_time.frameCount) {
            m_nextFrame[keptFrameWaits++] = ticket;
        } else {
            m_due.push_back(ticket);
        }
    }
    m_nextFrame.resize(keptFrameWaits);
    // Polls begun by the routines resumed below go into the now separate m_polls, so CheckPolls
    // does not test them in this step.
    m_checking.swap(m_polls);

    // Each ticket is validated again on its turn, since a routine resumed earlier in the loop may
    // have stopped a later one.
    for (const Ticket& ticket : m_due) ResumeWaiting(ticket);
    m_due.clear();
    CheckPolls();
}

void RoutineScheduler::StepFixed() {
    StepGuard guard(m_stepping);
    m_due.clear();
    // The swap leaves m_fixedStep empty, so a routine that awaits FixedStep again in this loop
    // waits for the next call.
    m_due.swap(m_fixedStep);
    for (const Ticket& ticket : m_due) ResumeWaiting(ticket);
    m_due.clear();
}

void RoutineScheduler::Suspend(std::uint32_t index, const RoutineWait& wait) {
    Slot& slot = m_slots[index];
    if (slot.waiting) {
        // The exception resumes the routine: it must not stay registered for the first wait.
        if (slot.inTimeHeap)
            ++(slot.waitKind == RoutineWait::Kind::GameTime ? m_staleGameTime : m_staleRealtime);
        slot.waiting = slot.inTimeHeap = false;
        ++slot.serial;
        throw EngineError("A routine awaiter registered a second wait for one suspension");
    }
    if (wait.kind == RoutineWait::Kind::Poll && !wait.test)
        throw EngineError("A polled routine wait needs a test");
    // Comparisons with NaN are false, so such a wake time would never be due and would break the
    // heap's order.
    if (std::isnan(wait.seconds)) throw EngineError("A wait needs a number of seconds, not NaN");
    slot.waiting = true;
    slot.waitKind = wait.kind;
    slot.waitFrame = m_time.frameCount;
    // With serial 4 the ticket carries 5. Releasing the slot makes it 6, and the ticket no longer
    // matches.
    const Ticket ticket{index, ++slot.serial};
    switch (wait.kind) {
        case RoutineWait::Kind::GameTime:
        case RoutineWait::Kind::Realtime: {
            const bool game = wait.kind == RoutineWait::Kind::GameTime;
            auto& heap = game ? m_gameTimeHeap : m_realtimeHeap;
            const double now = game ? m_time.time : m_time.realtimeSinceStartup;
            // At time 12.0 a wait of 0.5 wakes in the first StepFrame whose clock reads 12.5 or
            // more. Zero or negative seconds give a wake time that is already reached.
            heap.push_back({now + wait.seconds, m_order++, ticket});
            std::push_heap(heap.begin(), heap.end(),
                           [](const auto& a, const auto& b) { return WakesLater(a, b); });
            slot.inTimeHeap = true;
            break;
        }
        case RoutineWait::Kind::NextFrame:
            m_nextFrame.push_back(ticket);
            break;
        case RoutineWait::Kind::FixedStep:
            m_fixedStep.push_back(ticket);
            break;
        case RoutineWait::Kind::Poll:
            // The awaiters pass themselves as context. They live in the suspended coroutine's
            // frame, so the pointer holds until the routine resumes or is destroyed.
            slot.pollTest = wait.test;
            slot.pollContext = wait.context;
            m_polls.push_back(ticket);
            break;
    }
}

void RoutineScheduler::EnterChild(std::uint32_t index, Routine::Handle child) { m_slots[index].leaf = child; }

std::uint32_t RoutineScheduler::AllocateSlot() {
    if (!m_freeSlots.empty()) {
        // A reused slot keeps counting from its old serial, which is what makes its former
        // occupant's tickets stale.
        const std::uint32_t index = m_freeSlots.back();
        m_freeSlots.pop_back();
        return index;
    }
    m_slots.emplace_back();
    return static_cast<std::uint32_t>(m_slots.size() - 1);
}

// Trampoline: the scheduler, not the coroutines, moves between a routine and the
// routines it awaits, so nesting never deepens the stack.
void RoutineScheduler::Run(std::uint32_t index) {
    // While this is set, StopSlot only marks the slot and IsWaiting rejects its tickets, so the
    // frame is neither destroyed nor resumed again under its own running code.
    m_slots[index].running = true;
    for (;;) {
        Slot& slot = m_slots[index];
        // Checked before each resume, so a parent is not continued either if its owner died while
        // the child ran.
        if (slot.stopRequested || !slot.owner->alive) return Release(index);
        const Routine::Handle leaf = slot.leaf;
        // Must be cleared before the resume, or the routine's next Suspend would take its wait for
        // a second registration and throw.
        slot.waiting = false;
        leaf.resume();

        Slot& after = m_slots[index];  // the slot list may have grown meanwhile
        if (after.stopRequested) return Release(index);
        if (leaf.done()) {
            // A child's exception stays in its promise; the parent's await_resume rethrows it when
            // the loop resumes the parent. Only a root routine's error is logged below.
            if (Routine::Handle parent = leaf.promise().m_parent) {
                after.leaf = parent;
                continue;
            }
            if (leaf.promise().m_error) LogFailure(after, leaf.promise().m_error);
            return Release(index);
        }
        if (after.leaf != leaf) continue;  // it began awaiting a child routine: run that
        if (!after.waiting) {
            Debug::LogError(
                "A routine of '" + after.ownerName +
                "' suspended on an awaiter that gave the scheduler nothing to wait for; it was stopped");
            return Release(index);
        }
        after.running = false;
        return;
    }
}

bool RoutineScheduler::StopSlot(std::uint32_t index) {
    Slot& slot = m_slots[index];
    if (!slot.live || slot.stopRequested) return false;
    if (slot.running) {
        // Its code is on the stack: it is destroyed when it next suspends.
        slot.stopRequested = true;
        // Handles and the active count show the stop at once, though the frame lives on until Run
        // or CheckPolls releases it.
        slot.status->running = false;
        --m_active;
        return true;
    }
    Release(index);
    return true;
}

void RoutineScheduler::Release(std::uint32_t index) {
    Slot& slot = m_slots[index];
    // Moving the frame out delays its destruction to the end of this function, when the slot is
    // already consistent and may be reused.
    Routine doomed = std::move(slot.root);
    if (slot.waiting && slot.inTimeHeap) {
        ++(slot.waitKind == RoutineWait::Kind::GameTime ? m_staleGameTime : m_staleRealtime);
    }
    // A deferred stop was already subtracted in StopSlot.
    if (!slot.stopRequested) --m_active;
    slot.status->running = false;
    slot.status.reset();

    // Must precede the owner reset below, which drops the pointer used as the key.
    auto owned = m_slotsByOwner.find(slot.owner.get());
    if (owned != m_slotsByOwner.end()) {
        auto& indices = owned->second;
        auto position = std::find(indices.begin(), indices.end(), index);
        // Fills the gap with the last element, so order is not kept: removing 3 from {3, 7, 9}
        // leaves {9, 7}.
        if (position != indices.end()) {
            *position = indices.back();
            indices.pop_back();
        }
        if (indices.empty()) m_slotsByOwner.erase(owned);
    }

    slot.owner.reset();
    slot.ownerName.clear();
    slot.leaf = {};
    slot.pollTest = nullptr;
    slot.pollContext = nullptr;
    slot.live = slot.waiting = slot.inTimeHeap = slot.running = slot.stopRequested = false;
    ++slot.serial;
    m_freeSlots.push_back(index);
    // `doomed` goes last: the frame's destructors may start or stop routines.
}

// True only if the slot is still in the very wait the ticket was issued for, and its code is not
// running.
bool RoutineScheduler::IsWaiting(const Ticket& ticket) const {
    const Slot& slot = m_slots[ticket.slot];
    return slot.live && slot.serial == ticket.serial && slot.waiting && !slot.running;
}

void RoutineScheduler::ResumeWaiting(const Ticket& ticket) {
    if (IsWaiting(ticket)) Run(ticket.slot);
}

void RoutineScheduler::PopDue(std::vector<TimedTicket>& heap, double now, std::size_t& stale) {
    const auto later = [](const TimedTicket& a, const TimedTicket& b) { return WakesLater(a, b); };
    while (!heap.empty() && heap.front().wake <= now) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const Ticket ticket = heap.back().ticket;
        heap.pop_back();
        if (IsWaiting(ticket)) {
            // The entry has left the heap, so a stop before the resume must not count it as stale.
            m_slots[ticket.slot].inTimeHeap = false;
            m_due.push_back(ticket);
        } else if (stale > 0) {
            --stale;
        }
    }
    // Routines stopped while waiting leave their entries behind; sweep them out once
    // they are the majority, so long waits that get stopped cannot pile up.
    if (stale > 64 && stale * 2 > heap.size()) {
        std::erase_if(heap, [this](const TimedTicket& entry) { return !IsWaiting(entry.ticket); });
        // Erasing from the middle breaks the heap order, so it is rebuilt.
        std::make_heap(heap.begin(), heap.end(), later);
        stale = 0;
    }
}

void RoutineScheduler::CheckPolls() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_checking.size(); ++i) {
        const Ticket ticket = m_checking[i];
        if (!IsWaiting(ticket)) continue;
        Slot& slot = m_slots[ticket.slot];
        // Released before the test is called, since the condition may use the dead owner.
        if (!slot.owner->alive) {
            Release(ticket.slot);
            continue;
        }
        if (slot.waitFrame >= m_time.frameCount) {  // begun this frame: first check next frame
            m_checking[kept++] = ticket;
            continue;
        }
        // The condition is the routine's own code: while it runs, stopping the routine
        // is deferred exactly as during a resume.
        slot.running = true;
        bool over = false;
        std::exception_ptr error;
        try {
            over = slot.pollTest(slot.pollContext);
        } catch (...) {
            error = std::current_exception();
        }
        // Fetched again because the condition may have started routines and grown the slot list.
        Slot& after = m_slots[ticket.slot];
        after.running = false;
        if (after.stopRequested) {
            Release(ticket.slot);
        } else if (error) {
            // Logged first, as Release clears the owner name the message needs.
            LogFailure(after, error);
            Release(ticket.slot);
        } else if (over) {
            Run(ticket.slot);
        } else {
            // The serial has not changed, so the same ticket stays valid for the next frame.
            m_checking[kept++] = ticket;
        }
    }
    // Still waiting, then the waits begun during this step, in order.
    m_checking.resize(kept);
    // m_polls holds what was begun while this step ran. After the final swap it has the merged
    // list, and m_checking is empty for the next step.
    m_checking.insert(m_checking.end(), m_polls.begin(), m_polls.end());
    m_polls.clear();
    m_polls.swap(m_checking);
}

void RoutineScheduler::LogFailure(const Slot& slot, const std::exception_ptr& error) const {
    Debug::LogError("Unhandled exception in a routine of '" + slot.ownerName +
                    "': " + detail::DescribeException(error));
}

}  // namespace engine
