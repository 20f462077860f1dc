// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCloneMachine.h"

namespace {

using S = cmcCloneMachine::State;
using O = cmcCloneMachine::Outcome;
using M = cmcCloneMachine::Mode;
using E = cmcCloneMachine::Echo;
using P = cmcCloneMachine::Patience;
using N = cmcCloneMachine::Entry;

// Properties of one state. Rows is indexed by the state's value, so each row must sit at its
// state's position, which rowsInStateOrder checks.
struct Row {
    S state;
    E echo;
    P patience;
    N entry;
};

// One row per state, in the order of the states.
constexpr Row Rows[] = {
    {S::Idle, E::Complete, P::Inactivity, N::NextTick},
    {S::Start, E::Complete, P::Inactivity, N::NextTick},
    {S::Prelude, E::Complete, P::PreludeStep, N::AtOnce},
    {S::PreludeFlush, E::Complete, P::PreludeStep, N::NextTick},
    {S::PreludeWait, E::Complete, P::Inactivity, N::NextTick},
    {S::OpenPort, E::Complete, P::Inactivity, N::AtOnce},
    {S::OpenFlush, E::Complete, P::Inactivity, N::NextTick},
    {S::InfoRequest, E::Complete, P::Inactivity, N::AtOnce},
    {S::InfoReply, E::Complete, P::Inactivity, N::NextTick},
    {S::ReadRequest, E::Complete, P::Inactivity, N::AtOnce},
    {S::ReceiveData, E::Complete, P::Inactivity, N::NextTick},
    {S::WriteRequest, E::Complete, P::Inactivity, N::AtOnce},
    {S::RequestWait, E::Complete, P::Inactivity, N::NextTick},
    {S::SendData, E::Streaming, P::Inactivity, N::AtOnce},
    {S::EndOfData, E::Complete, P::Inactivity, N::NextTick},
    {S::WriteResult, E::Complete, P::Acknowledge, N::NextTick},
    {S::Drain, E::Unchecked, P::Inactivity, N::AtOnce},
    {S::Finished, E::Unchecked, P::Inactivity, N::NextTick},
};

// One edge of the state graph. A state may have several edges that differ by outcome or by mode.
struct Move {
    S from;
    O outcome;
    // None: whatever the operation.
    M mode;
    S to;
};

constexpr Move Moves[] = {
    {S::Start, O::Done, M::None, S::Prelude},
    {S::Prelude, O::Reopened, M::None, S::PreludeFlush},
    {S::PreludeFlush, O::Done, M::None, S::Prelude},
    {S::Prelude, O::Done, M::None, S::PreludeWait},
    {S::PreludeWait, O::Done, M::None, S::OpenPort},
    {S::OpenPort, O::Done, M::None, S::OpenFlush},
    {S::OpenFlush, O::Done, M::Information, S::InfoRequest},
    {S::OpenFlush, O::Done, M::Read, S::ReadRequest},
    {S::OpenFlush, O::Done, M::Write, S::WriteRequest},
    {S::InfoRequest, O::Done, M::None, S::InfoReply},
    {S::InfoReply, O::Done, M::None, S::Drain},
    {S::ReadRequest, O::Done, M::None, S::ReceiveData},
    {S::ReceiveData, O::Done, M::None, S::Drain},
    {S::WriteRequest, O::Done, M::None, S::RequestWait},
    {S::RequestWait, O::Done, M::None, S::SendData},
    {S::SendData, O::Done, M::None, S::EndOfData},
    {S::EndOfData, O::Done, M::None, S::WriteResult},
    {S::WriteResult, O::Done, M::None, S::Drain},
    {S::Drain, O::Done, M::None, S::Finished},
};

// Idle where the table has no move, as no move leads to Idle.
constexpr S lookUp(S from, O outcome, M mode) {
    // The first matching move wins. A move whose mode is None matches every mode, so it must not
    // precede a mode-specific move for the same state and outcome.
    for (const Move& move : Moves)
        if (move.from == from && move.outcome == outcome &&
            (move.mode == M::None || move.mode == mode))
            return move.to;
    return S::Idle;
}

constexpr bool rowsInStateOrder() {
    int index = 0;
    for (const Row& row : Rows)
        if (int(row.state) != index++)
            return false;
    return index == cmcCloneMachine::StateCount;
}

// Every operation reaches Finished by its steps' ends alone, and every state but Idle lies on
// some operation's way.
constexpr bool everyWayEnds() {
    // Walks each mode's Done path from Start and also marks the state a Reopened outcome turns
    // aside to. For Read that is Start, Prelude (with PreludeFlush aside), PreludeWait, OpenPort,
    // OpenFlush, ReadRequest, ReceiveData, Drain and Finished. The walk stops after StateCount
    // steps, so a circle in the table fails the check instead of looping.
    bool reached[cmcCloneMachine::StateCount] = {};
    reached[int(S::Idle)] = true;
    for (M mode : {M::Information, M::Read, M::Write}) {
        S state = S::Start;
        for (int n = 0; n < cmcCloneMachine::StateCount && state != S::Idle; ++n) {
            reached[int(state)] = true;
            if (const S aside = lookUp(state, O::Reopened, mode); aside != S::Idle)
                reached[int(aside)] = true;
            if (state == S::Finished)
                break;
            state = lookUp(state, O::Done, mode);
        }
        if (state != S::Finished)
            return false;
    }
    for (bool r : reached)
        if (!r)
            return false;
    return true;
}

// A tick's steps come to an end: no chain of states going at once runs in a circle. Any state
// may fail into Drain.
constexpr bool chainEnds(S from, int depth = 0) {
    // A chain deeper than the number of states must revisit a state, so it is a circle of states
    // entered at once.
    if (depth > cmcCloneMachine::StateCount)
        return false;
    // A target ends the chain when it waits for the next tick. Otherwise every move out of it must
    // in turn end.
    const auto goesOn = [depth](S to) {
        return Rows[int(to)].entry == N::NextTick || chainEnds(to, depth + 1);
    };
    for (const Move& move : Moves)
        if (move.from == from && !goesOn(move.to))
            return false;
    // Drain is checked from every state because a failure can lead there at once. Drain itself
    // skips this to avoid recursing into itself. Drain goes at once to Finished, which waits a
    // tick.
    return from == S::Drain || goesOn(S::Drain);
}

constexpr bool everyChainEnds() {
    for (const Row& row : Rows)
        if (!chainEnds(row.state))
            return false;
    return true;
}

// These checks run at compile time, so an edit to Rows or Moves that breaks ordering, reachability
// or termination stops the build.
static_assert(rowsInStateOrder());
static_assert(everyWayEnds());
static_assert(everyChainEnds());

} // namespace

cmcCloneMachine::State cmcCloneMachine::next(State from, Outcome outcome, Mode mode) {
    // Stay returns the state unchanged, Idle included.
    if (outcome == Outcome::Stay)
        return from;
    const State to = lookUp(from, outcome, mode);
    // Failed goes to Drain even where the table has a move. An outcome with no move also drains:
    // Done from Finished or Idle yields Drain.
    return outcome == Outcome::Failed || to == State::Idle ? State::Drain : to;
}

cmcCloneMachine::Echo cmcCloneMachine::echo(State state) {
    // Indexes by the state's value, relying on the order proven by rowsInStateOrder.
    return Rows[int(state)].echo;
}

cmcCloneMachine::Patience cmcCloneMachine::patience(State state) {
    return Rows[int(state)].patience;
}

cmcCloneMachine::Entry cmcCloneMachine::entry(State state) {
    return Rows[int(state)].entry;
}
