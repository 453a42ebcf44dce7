/*
 * These tests pin the contract of the message bus: handlers run in registration order over a list
 * fixed when the send starts, and a handler is identified by its object together with its member
 * function. The small structs are handlers that act on the bus while it delivers, by removing,
 * adding, sending or throwing. They append to the shared list calls, whose order is compared with
 * the expected one. The tests register pointers to their own local objects, and the exact lists
 * hold only if the bus has no handlers when a test begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Send.h"
#include "support/GameFixture.h"

namespace {

// One list shared by all handler structs, so that the order between different objects can be
// compared. As a global it outlives a test, so SetUp empties it.
std::vector<std::string> calls;

struct Listener {
    std::string name;
    // Counts calls to OnMsg but not to Other, so a test can check the number of deliveries without
    // looking at the shared list.
    int seen = 0;
    void OnMsg(const Payload&) {
        ++seen;
        calls.push_back(name);
    }
    void Other(const Payload&) { calls.push_back(name + ".other"); }
};

struct SelfRemover {
    void OnMsg(const Payload&) {
        calls.push_back("self");
        // The callback is built afresh rather than kept from the registration: removal matches on
        // equal object and operation, so a new value naming the same pair finds the old entry.
        Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&SelfRemover::OnMsg>(this));
    }
};

struct Adder {
    // A borrowed pointer, which must be set before the first delivery because OnMsg registers it
    // without a check.
    Listener* late;
    void OnMsg(const Payload&) {
        calls.push_back("adder");
        Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(late));
    }
};

// Sends the same kind from inside its own handler. The depth test lets the first call alone send
// again, since without it the handler would call itself without end. The name is recorded before
// the increment, so the calls read nester0, then nester1.
struct Nester {
    int depth = 0;
    void OnMsg(const Payload&) {
        calls.push_back("nester" + std::to_string(depth));
        if (depth++ == 0) Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    }
};

struct Reader {
    double change = 0, balance = 0;
    void OnGold(const Payload& p) {
        change = Arg<double>(p, 0);
        balance = Arg<double>(p, 1);
    }
    // The tests send doubles, so asking for an int makes the read throw std::bad_any_cast: a
    // payload item has to be read as exactly the type stored, with no numeric conversion.
    void ReadWrongType(const Payload& p) { (void)Arg<int>(p, 0); }
    // Index 5 lies past the end of what the tests send, which makes Arg throw std::out_of_range.
    void ReadMissing(const Payload& p) { (void)Arg<double>(p, 5); }
};

class SendTest : public GameFixture {
protected:
    void SetUp() override {
        // The base set-up runs before the list is emptied, so anything recorded during it would
        // not leak into the test.
        GameFixture::SetUp();
        calls.clear();
    }
};

// Pins the numbers behind the message kinds. Adding a kind ahead of one of these without an
// explicit number would shift the later values and fail here. The name check takes the spelling as
// it stands, so renaming that enumerator fails too.
TEST_F(SendTest, KindValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(SendType::TimeUpdate), 1);
    EXPECT_EQ(static_cast<int>(SendType::GoldChange), 6);
    EXPECT_EQ(static_cast<int>(SendType::SaveGame), 44);
    EXPECT_EQ(static_cast<int>(SendType::GetFX), 71);
    EXPECT_EQ(static_cast<int>(SendType::NotationChange), 72);
    EXPECT_EQ(std::size(engine::EnumNames<SendType>::entries), 72u);
    EXPECT_EQ(engine::EnumName(SendType::SignChane), "SignChane");
}

TEST_F(SendTest, DuplicateRegistrationIsIgnoredAndOrderKept) {
    Listener a{"A"}, b{"B"};
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    // Repeating a registration neither adds a second call nor moves the handler to the end, so A
    // stays ahead of B in the expected list.
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    // same object, other operation: a different handler
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::Other>(&a));
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A.other"}));
}

TEST_F(SendTest, UnregisterFindsTheSameHandlerAndIsSilentOtherwise) {
    Listener a{"A"}, b{"B"};
    // Runs before anything is registered for this kind, so removal has to cope with a kind that
    // has no list yet.
    Send::UnregisterMsg(SendType::FactoryChange,
                        BroadcastCallBack::Of<&Listener::OnMsg>(&a));  // never registered
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    // The object matches but the operation does not, so this must leave the OnMsg entry of a in
    // place for the next removal.
    Send::UnregisterMsg(SendType::FactoryChange,
                        BroadcastCallBack::Of<&Listener::Other>(&a));  // other operation
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    // the emptied list stays; sending to it or to a kind never registered does nothing
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    Send::SendMsg(SendType::FactoryChange);
    Send::SendMsg(SendType::TimeUpdate);
    // calls was not emptied after the earlier send, so a size of 1 means that the last two sends
    // added nothing to the B already there.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Send::Instance().broadcastTable.contains(SendType::FactoryChange));
}

TEST_F(SendTest, DeliveryUsesTheSnapshotTakenAtTheStart) {
    SelfRemover self;
    Listener after{"after"}, late{"late"};
    Adder adder{&late};
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&SelfRemover::OnMsg>(&self));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Adder::OnMsg>(&adder));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&after));
    // The list is fixed as self, adder, after. During the send self leaves and late joins, which
    // turns the stored list into adder, after, late, but the running delivery keeps to the old
    // one.
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    // the self-remover still let the rest run; the handler added meanwhile waits for the next send
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder", "after"}));
    calls.clear();
    // The adder registers late once more during this send. That is a duplicate and is ignored, so
    // late is heard once.
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "after", "late"}));
}

TEST_F(SendTest, NestedSendIsDeliveredDepthFirst) {
    Nester n;
    Listener b{"B"};
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Nester::OnMsg>(&n));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    // The outer send calls nester0, which sends again before returning. The inner send runs
    // through the whole list, giving nester1 and B, and then the outer one carries on with its own
    // B.
    EXPECT_EQ(calls, (std::vector<std::string>{"nester0", "nester1", "B", "B"}));
}

// The bus reuses its lists from send to send: a send made inside a handler must not disturb the
// items or handlers of the send around it, and a send that threw must leave nothing behind.
struct OuterReader {
    // Gets three numbers per delivery: the first item, the second item and the item count.
    std::vector<double> seen;
    void OnGold(const Payload& p) {
        double before = Arg<double>(p, 0);
        // The inner send starts with 7.0, so it does not meet this condition and the nesting stops
        // at one level. It carries three items against the outer two, so a mixed-up list would
        // also show in the recorded size.
        if (before == 1.0) Send::SendMsg(SendType::GoldChange, 7.0, 8.0, 9.0);
        // Recording starts after the nested send has returned. Item 1 and the size are therefore
        // read from the outer payload at the moment when a shared buffer could have been
        // overwritten.
        seen.push_back(before);
        seen.push_back(Arg<double>(p, 1));
        seen.push_back(static_cast<double>(p.size()));
    }
};

TEST_F(SendTest, ANestedSendLeavesTheOuterItemsAndHandlersAlone) {
    OuterReader outer;
    Listener b{"B"};
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&OuterReader::OnGold>(&outer));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    // The inner delivery finishes first and records 7, 8 and size 3. The outer one then records
    // its own 1, 2 and size 2.
    EXPECT_EQ(outer.seen, (std::vector<double>{7.0, 8.0, 3.0, 1.0, 2.0, 2.0}));
    EXPECT_EQ(b.seen, 2);

    Reader r;
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&Reader::ReadMissing>(&r));
    // The throw leaves a send of one item unfinished. Were that item still in a reused list, the
    // next send of 3.0 and 4.0 would show a wrong first item or a size other than 2.
    EXPECT_THROW(Send::SendMsg(SendType::DiamondChange, 1.0), std::out_of_range);
    outer.seen.clear();
    Send::SendMsg(SendType::GoldChange, 3.0, 4.0);
    EXPECT_EQ(outer.seen, (std::vector<double>{3.0, 4.0, 2.0}));
    EXPECT_EQ(b.seen, 3);
}

TEST_F(SendTest, PayloadIsReadByPositionAndType) {
    Reader r;
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Reader::OnGold>(&r));
    Send::SendMsg(SendType::GoldChange, 25.0, 125.0);
    EXPECT_EQ(r.change, 25.0);
    EXPECT_EQ(r.balance, 125.0);
}

TEST_F(SendTest, AFailingHandlerStopsTheDeliveryAndReachesTheSender) {
    Reader r;
    Listener b{"B"};
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Reader::ReadWrongType>(&r));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    EXPECT_THROW(Send::SendMsg(SendType::GoldChange, 1.0, 2.0), std::bad_any_cast);
    // b was registered after the failing handler, so the exception must pass straight out of
    // SendMsg before b gets its turn.
    EXPECT_EQ(b.seen, 0);
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&Reader::ReadMissing>(&r));
    EXPECT_THROW(Send::SendMsg(SendType::DiamondChange), std::out_of_range);
}

TEST_F(SendTest, TextLiteralsTravelAsStrings) {
    struct TextReader {
        std::string got;
        // Reading asks for std::string exactly, so the bus has to store a literal as a string.
        // Stored as a character pointer, it would make this read throw.
        void On(const Payload& p) { got = Arg<std::string>(p, 0); }
    } t;
    Send::RegisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TextReader::On>(&t));
    Send::SendMsg(SendType::ShowTopClose, "shop");
    EXPECT_EQ(t.got, "shop");
}

// A handler that drops another handle (or its own) while a message is being delivered.
struct Dropper {
    // Borrowed and optional: null makes the handler record its call and drop nothing. It may point
    // to the handle that keeps this very handler registered.
    Send::Subscription* target = nullptr;
    void OnMsg(const Payload&) {
        calls.push_back("dropper");
        if (target) target->reset();
    }
};

TEST_F(SendTest, ASubscriptionEndsWhenDroppedOrReset) {
    // A handle ends its registration when it dies, so two copies would both claim the same one.
    // Handing it on is done by moving.
    static_assert(!std::is_copy_constructible_v<Send::Subscription>);
    Listener a{"A"}, b{"B"};
    Send::Subscription kept =
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    {
        Send::Subscription scoped =
            Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
        EXPECT_TRUE(scoped.active());
        Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    }
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    kept.reset();
    EXPECT_FALSE(kept.active());
    kept.reset();  // a second reset is harmless
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    // The first send reaches A and B. The inner scope then ends and takes B with it, the second
    // send reaches A alone, and after the reset the third reaches nobody.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
    // The lookup with at throws if the kind is absent, so this also checks that the emptied list
    // stays in the table.
    EXPECT_TRUE(Send::Instance().broadcastTable.at(SendType::GoldChange).empty());
}

TEST_F(SendTest, AMovedFromSubscriptionDoesNothing) {
    Listener a{"A"};
    Send::Subscription first =
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    Send::Subscription second = std::move(first);
    first.reset();  // the moved-from handle owns nothing: no effect
    EXPECT_FALSE(first.active());
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));

    // Assigning over a live handle ends the old registration, not the new one.
    Listener b{"B"};
    // The new handle is complete before the assignment lets go of the old one, so for a moment
    // both a and b are registered. Afterwards b alone must be left.
    second = Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    calls.clear();
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));

    // Subscribing again to the same handler keeps it (the bus took no second copy to remove).
    second = Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    // The second Subscribe ran while the old handle for b was still live, so two handles stood for
    // one entry on the bus. If the assignment simply ended the old registration, that entry would
    // vanish and the next send would reach nobody.
    EXPECT_TRUE(second.active());
    calls.clear();
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

TEST_F(SendTest, ASubscriptionDroppedDuringADeliveryStillHearsThatDelivery) {
    Listener a{"A"};
    Dropper self, other;
    Send::Subscription selfSub =
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Dropper::OnMsg>(&self));
    Send::Subscription otherSub =
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Dropper::OnMsg>(&other));
    Send::Subscription aSub =
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    self.target = &selfSub;  // ends itself
    other.target = &aSub;    // ends the one after it
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    // The first dropper ends itself and the second ends aSub, yet A is still called. An object
    // whose handle is dropped inside a handler must therefore stay alive until the running
    // delivery is over.
    EXPECT_EQ(calls, (std::vector<std::string>{"dropper", "dropper", "A"}));
    calls.clear();
    other.target = nullptr;
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    // Of the three handlers only other is left, since the first send removed self and a.
    EXPECT_EQ(calls, (std::vector<std::string>{"dropper"}));
}

TEST_F(SendTest, ASubscriptionOutlivingItsBusDoesNothing) {
    Listener a{"A"}, b{"B"};
    Send::Subscription stale =
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    singletons::ResetAll();  // the bus goes first, as at shutdown
    EXPECT_FALSE(Send::HasInstance());
    // The handle was never reset: it has to notice by itself that its bus is gone.
    EXPECT_FALSE(stale.active());
    // The next bus is not the old one's: the stale handle leaves its registrations alone.
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    Send::Subscription fresh =
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    // The new bus holds an entry for the same kind, object and operation as the stale handle.
    // Matching on the handler alone would remove it, and A would be missing from the list below.
    stale.reset();
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    // Dropping a handle after the bus went leaves no bus behind.
    singletons::ResetAll();
    fresh.reset();
    // A bus is made on demand when something registers, so reset must check for an existing one
    // first rather than bring up a new bus just to remove nothing from it.
    EXPECT_FALSE(Send::HasInstance());
}

}  // namespace
