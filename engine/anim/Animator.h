#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

/// Plays the states of an AnimatorController on its object and the objects below it.
///
/// Timing: the engine evaluates every live animator once per frame, after Update, routines and
/// asynchronous continuations and before the tweens and LateUpdate, by the game time that
/// passed since the last frame (so a tween of a property an animation also sets wins). A state
/// started in frame N (by Play, a transition or a new controller) counts its time from frame N:
/// that frame's evaluation already advances it. Each evaluation sets every animated property
/// to its value at the playback time, a frozen animator too (so it holds its pose); a disabled
/// one sets nothing.
///
/// Events: an event fires once each time playback reaches its moment, also when one frame
/// passes several events, and once per round of a looping clip (an event at 0 fires when the
/// state first moves). The pose is set to the event's moment before its receivers run. A
/// receiver may call Play, SetSpeed or disable the animator: a new state waits for the next
/// frame; a new speed applies to the rest of the frame's time (0 freezes the animator at the
/// event's moment: events at that same moment still fire, later ones do not). Playback that
/// does not move fires nothing.
///
/// A non-looping state with a `next` state goes on to it when its clip ends, with the time
/// left over; without one it holds the last pose. Disabling the animator keeps the state and
/// its time; enabling it again goes on from there.
class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// Validates the controller (EngineError) and starts its default state; null stops playing.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }

    /// Starts the state from its beginning, also when it is the one playing. An unknown name
    /// writes an error to the debug log and changes nothing.
    void Play(std::string_view stateName);
    bool HasState(std::string_view stateName) const;

    float speed() const { return m_speed; }
    /// 0 freezes the pose; raises EngineError for a negative speed or one that is not a number.
    void SetSpeed(float speed);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    /// Looks the animated objects up again by their paths. A state looks them up when it
    /// starts and when the animator is enabled; call this after adding or renaming objects below
    /// while a state plays.
    void Rebind() { m_bound = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    void Evaluate(double seconds);
    void Enter(int state);
    void Bind();
    /// Sets the pose of the current state; false when a setter changed what plays.
    bool Sample();
    void Deliver(const AnimationEvent& event, const AnimationClip& clip);
    bool Interrupted(std::uint64_t generation) const;
    double EventOccurrence(const AnimationClip& clip) const;
    void NextEvent(const AnimationClip& clip);

    std::shared_ptr<const AnimatorController> m_controller;
    int m_state = -1;
    double m_time = 0;  // seconds into the state, counting every round of a looping clip
    // The next event to fire: its index in the clip and the round it belongs to.
    std::size_t m_eventIndex = 0;
    std::int64_t m_eventRound = 0;
    // Playback has moved since the state began: events at its present moment are due. A state
    // that has not moved yet (just started, or frozen from the start) fires nothing.
    bool m_advanced = false;
    float m_speed = 1;
    // Counts state changes, so an evaluation notices a Play made by a receiver or setter.
    std::uint64_t m_generation = 0;
    std::vector<Ref<GameObject>> m_targets;  // per track of the current clip
    bool m_bound = false;
    std::int32_t m_systemSlot = -1;
};

}  // namespace engine
