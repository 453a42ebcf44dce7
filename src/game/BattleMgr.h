/*
 * Holds the battle state that Launch::Update checks each frame: factories, boosts, tips and views
 * are updated only while it is Game. It starts as Wait, and StartBattle sets Game after settling
 * the time away.
 */
#pragma once

#include <string_view>
#include <utility>

#include "framework/Singleton.h"
#include "platform/core/Enum.h"

enum class BattleState { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };

template <>
struct engine::EnumNames<BattleState> {
    static constexpr std::pair<BattleState, std::string_view> entries[] = {
        {BattleState::Wait, "Wait"},
        {BattleState::Game, "Game"},
        {BattleState::Pause, "Pause"},
        {BattleState::WaitRevive, "WaitRevive"},
        {BattleState::GameOver, "GameOver"}};
};

// The gate of the per-frame simulation.
class BattleMgr : public Singleton<BattleMgr> {
public:
    void Init() {}
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}
    void StartBattle();

    BattleState state = BattleState::Wait;
};
