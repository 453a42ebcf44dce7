#pragma once

// The player's buy amount: 1, 10, 100 levels a tap, or MAX for as many as the cash pays.
namespace BuyAmount {

constexpr int MAX = 0;

constexpr bool IsValid(int amount) {
    return amount == 1 || amount == 10 || amount == 100 || amount == MAX;
}

// 1, 10, 100, Max, then 1 again.
constexpr int Next(int amount) {
    switch (amount) {
        case 1:
            return 10;
        case 10:
            return 100;
        case 100:
            return MAX;
        default:
            return 1;
    }
}

// "x1", "x10", "x100", "Max".
constexpr const char* Label(int amount) {
    switch (amount) {
        case 10:
            return "x10";
        case 100:
            return "x100";
        case MAX:
            return "Max";
        default:
            return "x1";
    }
}

}  // namespace BuyAmount
