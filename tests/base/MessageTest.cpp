#include "base/CHVLMessage.h"

#include <gtest/gtest.h>

TEST (Message, CarriesNumberIntegersAndPointer)
{
    int target = 0;
    CHVLMessage message (7, -1, 2, &target);
    EXPECT_EQ (message.m_nMessage, 7);
    EXPECT_EQ (message.m_nParam1, -1);
    EXPECT_EQ (message.m_nParam2, 2);
    EXPECT_EQ (message.m_pParam, &target);
}
