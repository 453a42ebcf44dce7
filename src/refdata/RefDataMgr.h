#pragma once

#include "platform/routines/Routine.h"
#include "refdata/BaseRefDataMgr.h"

// The game's table loader: the fifteen balance tables, one per frame, before any manager starts.
class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    static constexpr int tableCount = 15;

    void InitBasic() {}
    engine::Routine Init();

    // Tables finished by the running or last Init (the loading window shows it).
    int loadedTables() const { return loaded_; }

private:
    int loaded_ = 0;
};
