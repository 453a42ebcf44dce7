/*
 * Declares the game states, their printable names and the singleton that keeps the current and
 * previous state. SwitchState writes both fields; setting them directly would change no windows.
 */
#pragma once

#include <string_view>
#include <utility>

#include "framework/Singleton.h"
#include "platform/core/Enum.h"

enum class GameState { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };

template <>
struct engine::EnumNames<GameState> {
    // SwitchState logs unhandled states by name through EnumName, so a new state needs an entry
    // here as well as a case there.
    static constexpr std::pair<GameState, std::string_view> entries[] = {{GameState::None, "None"},
                                                                         {GameState::Loading, "Loading"},
                                                                         {GameState::Main, "Main"},
                                                                         {GameState::Battle, "Battle"},
                                                                         {GameState::GameOver, "GameOver"}};
};

// Switches the game state and the windows that belong to it.
class GameStateMgr : public Singleton<GameStateMgr> {
public:
    void Init() {}
    void Clear() {}
    void SwitchState(GameState state);

    GameState curState = GameState::None;
    GameState preState = GameState::None;
};
