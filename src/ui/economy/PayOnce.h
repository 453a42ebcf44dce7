#pragma once

// One payment per opening of a reward window. A second tap can start a second ad before the
// first one has paid (the ad service calls back 0.1 s after the ad), and an ad can complete after
// its window was closed and opened again: neither may pay a second time.
class PayOnce {
public:
    // A new opening: a new ticket, nothing paid yet.
    void Open() {
        ++opening_;
        paid_ = false;
    }
    int ticket() const { return opening_; }
    // True exactly once, for the current opening's ticket.
    bool Take(int ticket) {
        if (ticket != opening_ || paid_) return false;
        paid_ = true;
        return true;
    }
    bool Take() { return Take(opening_); }
    bool paid() const { return paid_; }

private:
    int opening_ = 0;
    bool paid_ = false;
};
