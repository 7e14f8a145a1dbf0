/*
 * Tests a consistency check over attribute placement, run through the calling thread's main
 * context from the CheckConsistencyInterface singleton. The fixture builds a logical table holding
 * one properly placed attribute, good. Context points the main context at the fixture's gateway
 * and queues the objects to check. RunConsistencyCheck returns true only when it records no
 * finding, and records findings in the order the objects were queued. When its second argument is
 * true, the check stops after the first finding. After a run the queue is empty and only
 * identifiers remain.
 */
#include <gtest/gtest.h>

#include <thread>

#include "PlatformTestUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/consistency/CheckConsistency.h"
#include "platform/model/MetadataUtil.h"

using qxtest::Make;

namespace {

class ConsistencyFixture : public ::testing::Test {
protected:
    // Every test can rely on good producing no finding.
    void SetUp() override {
        logicalTable = Make<ALogicalTable>(gateway, u"LT");
        good = Make<AAttribute>(gateway, u"Good");
        MetadataUtil::SetParent(good, logicalTable);
    }
    // The main context is one object per thread and is reused by each call, so it is returned by
    // reference. Objects are appended to whatever the context already queues.
    KpATCCContext& Context(const std::vector<VoidRef>& objects) {
        KpATCCContext& context = CheckConsistencyInterface::Instance().GetMainContext();
        context.SetGateway(&gateway);
        context.AddObjectsToCheck(objects);
        return context;
    }
    // Severities are listed in the same order as the findings, one per finding.
    static std::vector<ConsistencyFinding::Severity> Severities(const KpATCCContext& context) {
        std::vector<ConsistencyFinding::Severity> out;
        for (const ConsistencyFinding& f : context.GetFindings()) out.push_back(f.severity);
        return out;
    }

    ARpGateway gateway;
    Ref<ALogicalTable> logicalTable;
    Ref<AAttribute> good;
};

}  // namespace

TEST_F(ConsistencyFixture, AWellPlacedLogicalColumnPasses) {
    KpATCCContext& context = Context({good});
    EXPECT_TRUE(CheckConsistencyInterface::Instance().RunConsistencyCheck(context, false));
    EXPECT_TRUE(context.GetFindings().empty());
}

TEST_F(ConsistencyFixture, EachFaultyColumnIsRecordedAgainstIt) {
    Ref<AAttribute> unnamed(gateway.CreateObject(2006));  // never named: the empty name cannot be set
    MetadataUtil::SetParent(unnamed, logicalTable);
    Ref<AAttribute> orphan = Make<AAttribute>(gateway, u"Orphan");
    // A container of another class is refused, so the column lies in none.
    Ref<AAttribute> misplaced = Make<AAttribute>(gateway, u"Misplaced");
    EXPECT_THROW(MetadataUtil::SetParent(misplaced, Make<ASubjectArea>(gateway, u"SA")), ErrorMessage);
    Ref<ATable> notAColumn = Make<ATable>(gateway, u"T");
    ARpGateway elsewhere;
    Ref<AAttribute> foreign = Make<AAttribute>(elsewhere, u"F");

    // good yields nothing, and each of the other five yields exactly one finding in queue order.
    // Of these, only notAColumn's is a warning.
    KpATCCContext& context = Context({good, unnamed, orphan, misplaced, notAColumn, foreign});
    EXPECT_FALSE(CheckConsistencyInterface::Instance().RunConsistencyCheck(context, false));
    const auto& findings = context.GetFindings();
    ASSERT_EQ(findings.size(), 5u);
    const VoidRef expected[] = {unnamed, orphan, misplaced, notAColumn, foreign};
    for (size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(findings[i].object, expected[i]->GetID()) << i;
        EXPECT_FALSE(findings[i].message.empty());
    }
    EXPECT_EQ(Severities(context),
              (std::vector{ConsistencyFinding::kError, ConsistencyFinding::kError, ConsistencyFinding::kError,
                           ConsistencyFinding::kWarning, ConsistencyFinding::kError}));
    EXPECT_NE(findings[1].message.find(u"Orphan"), VxString::npos);
}

TEST_F(ConsistencyFixture, ColumnsSharingANameInOneTableAreBothRecorded) {
    Ref<AAttribute> twin = Make<AAttribute>(gateway, u"Good");
    MetadataUtil::SetParent(twin, logicalTable);
    Ref<ALogicalTable> otherTable = Make<ALogicalTable>(gateway, u"LT2");
    Ref<AAttribute> sameNameElsewhere = Make<AAttribute>(gateway, u"Good");
    MetadataUtil::SetParent(sameNameElsewhere, otherTable);

    // Only the two attributes named Good inside the same logical table are reported, in queue
    // order. sameNameElsewhere, which lives in another table, yields nothing.
    KpATCCContext& context = Context({good, sameNameElsewhere, twin});
    EXPECT_FALSE(CheckConsistencyInterface::Instance().RunConsistencyCheck(context, false));
    ASSERT_EQ(context.GetFindings().size(), 2u);
    EXPECT_EQ(context.GetFindings()[0].object, good->GetID());
    EXPECT_EQ(context.GetFindings()[1].object, twin->GetID());

    twin->SetName(u"Twin");
    // The earlier run left the context's queue empty, so this run checks only good and twin. With
    // the name clash gone, it finds nothing.
    KpATCCContext& again = Context({good, twin});
    EXPECT_TRUE(CheckConsistencyInterface::Instance().RunConsistencyCheck(again, false));
}

TEST_F(ConsistencyFixture, StopAtFirstErrorAndDeletedObjects) {
    Ref<AAttribute> orphan = Make<AAttribute>(gateway, u"Orphan");
    Ref<AAttribute> deleted = Make<AAttribute>(gateway, u"Deleted");
    gateway.DeleteObject(deleted->GetID());

    KpATCCContext& context = Context({good, deleted, orphan});
    // With stop-at-first-error set, the deleted object's finding ends the run, and orphan, queued
    // after it, is never checked.
    EXPECT_FALSE(CheckConsistencyInterface::Instance().RunConsistencyCheck(context, true));
    ASSERT_EQ(context.GetFindings().size(), 1u);
    EXPECT_EQ(context.GetFindings()[0].object, deleted->GetID());

    // Asking for the main context again gives one with no findings, no queued objects and no
    // gateway.
    KpATCCContext& fresh = CheckConsistencyInterface::Instance().GetMainContext();
    EXPECT_TRUE(fresh.GetFindings().empty()) << "a main context starts empty";
    EXPECT_TRUE(fresh.GetObjectsToCheck().empty());
    EXPECT_EQ(fresh.GetGateway(), nullptr);
}

// A finished check holds nothing of the repository: the thread's context outlives it.
TEST_F(ConsistencyFixture, AFinishedCheckKeepsNoObject) {
    Ref<AAttribute> orphan = Make<AAttribute>(gateway, u"Orphan");
    KpATCCContext& context = CheckConsistencyInterface::Instance().GetMainContext();
    context.SetGateway(&gateway);
    context.AddObjectsToCheck({orphan});
    EXPECT_FALSE(CheckConsistencyInterface::Instance().RunConsistencyCheck(context, false));
    // After the run the queue is empty. What remains is the checked identifier and a finding that
    // names the object by identifier.
    EXPECT_TRUE(context.GetObjectsToCheck().empty());
    EXPECT_EQ(context.GetCheckedIds(), std::vector<VoidID>{orphan->GetID()});
    ASSERT_EQ(context.GetFindings().size(), 1u);
    EXPECT_EQ(context.GetFindings()[0].object, orphan->GetID());
}

// The other thread receives a context of its own, and this thread's queued object is untouched by
// that lookup.
TEST_F(ConsistencyFixture, ThreadsNeverShareAMainContext) {
    KpATCCContext& mine = Context({good});
    KpATCCContext* theirs = nullptr;
    std::thread([&] { theirs = &CheckConsistencyInterface::Instance().GetMainContext(); }).join();
    EXPECT_NE(theirs, &mine);
    EXPECT_EQ(mine.GetObjectsToCheck().size(), 1u);
}
