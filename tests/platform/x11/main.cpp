#include <gmock/gmock.h>

#include <QCoreApplication>

// The taps run on a Qt event loop, so every test has one application object around it.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
