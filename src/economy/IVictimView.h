#pragma once

// What a victim line model asks of the view drawing it. The line's scene view implements this and
// binds itself with VictimInfo::GetVictimView; a line without a view skips these calls.
class IVictimView {
public:
    virtual ~IVictimView() = default;
    // Places a new victim at the start of the line, if there is room.
    virtual void CreateVictim() = 0;
    // Redraws the line's panel (VictimUI.Refresh), when the view has one.
    virtual void RefreshUI() = 0;
};
