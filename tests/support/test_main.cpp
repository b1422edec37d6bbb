// The main of every test program: starts the host offscreen, then runs the cases.
#include "platform/testing.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    win16::testing::StartHost(argc, argv);
    return RUN_ALL_TESTS();
}
