#pragma once

// Tells the player on screen, once each time it starts, that progress no longer reaches the save
// file (locked, read-only, disk full); the store logs the details.
class SaveNotice {
public:
    static constexpr const char* Text = "Progress is not being saved: {0}";

    // Every frame while the game plays.
    void Update();
    int shownCount() const { return shown_; }

private:
    int shown_ = 0;
};
