// The interrupting signals the program holds back for its temporary files are its own affair: a program
// it starts gets them as they were, or it could not be stopped with Ctrl+C or TERM.
#include "platform/sys/CInterruptCleanup.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(InterruptCleanup, AProgramStartedGetsTheSignalsBack)
{
    CInterruptCleanup::HoldSignals();
    sigset_t held;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &held), 0);
    if (!sigismember(&held, SIGTERM))
        GTEST_SKIP() << "TERM had a handler or was ignored when the signals were first held";
    const pid_t child = ::fork();
    if (child == 0) {
        sigset_t mask;
        ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        ::_exit(sigismember(&mask, SIGTERM) || sigismember(&mask, SIGINT) ? 1 : 0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child holds TERM or INT back";
}
