/*
 * Creating an object through a gateway gives it an ID that carries the requested type.
 */
#include <gtest/gtest.h>
#include "platform/classes/Classes.h"
#include "platform/model/ARpGateway.h"
TEST(Smoke, Create) {
    ARpGateway gw;
    VoidRef db = gw.CreateObject(3023);
    db->SetName(u"DB");
    EXPECT_EQ(db->GetID().GetTypeID(), 3023);
}
