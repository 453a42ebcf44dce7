#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Send.h"
#include "support/GameFixture.h"

namespace {

std::vector<std::string> calls;

struct Listener {
    std::string name;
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
        Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&SelfRemover::OnMsg>(this));
    }
};

struct Adder {
    Listener* late;
    void OnMsg(const Payload&) {
        calls.push_back("adder");
        Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(late));
    }
};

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
    void ReadWrongType(const Payload& p) { (void)Arg<int>(p, 0); }
    void ReadMissing(const Payload& p) { (void)Arg<double>(p, 5); }
};

class SendTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        calls.clear();
    }
};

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
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    // same object, other operation: a different handler
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::Other>(&a));
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A.other"}));
}

TEST_F(SendTest, UnregisterFindsTheSameHandlerAndIsSilentOtherwise) {
    Listener a{"A"}, b{"B"};
    Send::UnregisterMsg(SendType::FactoryChange,
                        BroadcastCallBack::Of<&Listener::OnMsg>(&a));  // never registered
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    Send::UnregisterMsg(SendType::FactoryChange,
                        BroadcastCallBack::Of<&Listener::Other>(&a));  // other operation
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&Listener::OnMsg>(&a));
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    // the emptied list stays; sending to it or to a kind never registered does nothing
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    Send::SendMsg(SendType::FactoryChange);
    Send::SendMsg(SendType::TimeUpdate);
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
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    // the self-remover still let the rest run; the handler added meanwhile waits for the next send
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder", "after"}));
    calls.clear();
    Send::SendMsg(SendType::GoldChange, 0.0, 0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "after", "late"}));
}

TEST_F(SendTest, NestedSendIsDeliveredDepthFirst) {
    Nester n;
    Listener b{"B"};
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Nester::OnMsg>(&n));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnMsg>(&b));
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"nester0", "nester1", "B", "B"}));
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
    EXPECT_EQ(b.seen, 0);
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&Reader::ReadMissing>(&r));
    EXPECT_THROW(Send::SendMsg(SendType::DiamondChange), std::out_of_range);
}

TEST_F(SendTest, TextLiteralsTravelAsStrings) {
    struct TextReader {
        std::string got;
        void On(const Payload& p) { got = Arg<std::string>(p, 0); }
    } t;
    Send::RegisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TextReader::On>(&t));
    Send::SendMsg(SendType::ShowTopClose, "shop");
    EXPECT_EQ(t.got, "shop");
}

}  // namespace
