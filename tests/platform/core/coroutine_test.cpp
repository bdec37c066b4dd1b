/*
 * Runs coroutines of one behaviour in a live engine and checks when they start, wait, resume and
 * end. A test hands a coroutine to StartCoroutine, moves time on with Step or StepSeconds, and
 * compares the marks that the coroutine left in the behaviour's trace. The later tests end
 * coroutines by disabling, stopping, destroying or throwing, or have the start refused, and read
 * the log as well. Marks that must be readable after the behaviour is gone go to a vector owned by
 * the test, because the trace dies with its behaviour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace engine {
namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> trace;

    Coroutine Scaled(float seconds) {
        trace.push_back("begin");
        co_await WaitForSeconds{seconds};
        trace.push_back("end");
    }
    Coroutine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        trace.push_back("real");
    }
    // Leaves frame0 inside StartCoroutine, then frame1 and frame2 in the next two frames. The wait
    // after frame2 leaves no further mark.
    Coroutine Frames() {
        for (int i = 0; i < 3; ++i) {
            trace.push_back("frame" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Coroutine Child() {
        trace.push_back("child-begin");
        co_await NextFrame{};
        trace.push_back("child-end");
    }
    Coroutine Parent() {
        co_await Child();
        trace.push_back("parent-after");
    }
    Coroutine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("fault in coroutine");
    }
    // The flag is held by reference, so it must outlive the wait.
    Coroutine Until(bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        trace.push_back("until");
    }
    // The predicate runs `inWait` and then reports the wait over.
    Coroutine UntilDoing(const std::function<void()>* inWait, std::vector<std::string>& out) {
        // The predicate holds only a pointer. The function it runs belongs to the test and so
        // stays valid even when that function destroys the behaviour that owns this coroutine.
        co_await WaitUntil{[inWait] {
            (*inWait)();
            return true;
        }};
        out.push_back("resumed");
    }
    // Touches no member once the owner is destroyed; the exception then leaves a coroutine that
    // has no owner to name.
    Coroutine KillsOwnerThenThrows(GameObject& owner) {
        co_await NextFrame{};
        DestroyImmediate(owner);
        throw std::runtime_error("after the end");
    }
};

class Coroutines : public ::testing::Test {
protected:
    // Declared first because creating the object and its component below needs a running engine.
    Engine engine;
    GameObject& go = GameObject::Create("Runner");
    Runner& r = go.AddComponent<Runner>();
};

TEST_F(Coroutines, RunsToFirstWaitAtOnceThenWaitsGameTime) {
    r.StartCoroutine(r.Scaled(0.5f));
    EXPECT_EQ(r.trace, (std::vector<std::string>{"begin"}));
    // 0.45 s is short of the 0.5 s wait; the next 0.1 s brings the total to 0.55 s and passes it.
    engine.StepSeconds(0.45f);
    EXPECT_EQ(r.trace.size(), 1u);
    engine.StepSeconds(0.1f);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(Coroutines, ScaledWaitStandsStillAtTimeScaleZeroButRealtimeDoesNot) {
    Time::SetTimeScale(0.0f);
    r.StartCoroutine(r.Scaled(0.1f));
    r.StartCoroutine(r.Realtime(0.1f));
    // A whole second passes, but at time scale 0 it adds no game time, so only the realtime wait
    // of 0.1 s is over. Once the scale is 1 again, 0.2 s is enough for the other.
    engine.StepSeconds(1.0f);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1.0f);
    engine.StepSeconds(0.2f);
    EXPECT_EQ(r.trace.back(), "end");
}

TEST_F(Coroutines, NextFrameResumesOncePerFrame) {
    r.StartCoroutine(r.Frames());
    EXPECT_EQ(r.trace.size(), 1u);
    engine.Step();
    EXPECT_EQ(r.trace.size(), 2u);
    // Five frames add just one mark, since frame2 is the last one the loop leaves.
    engine.Step(5);
    EXPECT_EQ(r.trace.size(), 3u);
}

TEST_F(Coroutines, AwaitedChildRunsAtOnceAndParentResumesWhenItEnds) {
    r.StartCoroutine(r.Parent());
    EXPECT_EQ(r.trace, (std::vector<std::string>{"child-begin"}));
    engine.Step();
    // The parent goes on in the same frame in which the child ends, without waiting for another.
    EXPECT_EQ(r.trace, (std::vector<std::string>{"child-begin", "child-end", "parent-after"}));
}

TEST_F(Coroutines, StopsWhenBehaviourIsDisabledOrDestroyedOrStopped) {
    r.StartCoroutine(r.Scaled(0.1f));
    // Disabling ends the coroutine for good: after enabling again, the 0.1 s wait never leads to
    // "end".
    r.SetEnabled(false);
    r.SetEnabled(true);
    engine.StepSeconds(0.5f);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"begin"}));

    const CoroutineId id = r.StartCoroutine(r.Scaled(0.1f));
    r.StopCoroutine(id);
    engine.StepSeconds(0.5f);
    // One "begin" from each of the two starts and no "end" from either.
    EXPECT_EQ(r.trace.size(), 2u);

    r.StartCoroutine(r.Scaled(0.1f));
    Destroy(go);
    engine.StepSeconds(0.5f);  // must not touch the destroyed behaviour (ASan)
}

TEST_F(Coroutines, WaitUntilPollsAfterUpdate) {
    bool flag = false;
    r.StartCoroutine(r.Until(flag));
    engine.Step(3);
    EXPECT_TRUE(r.trace.empty());
    flag = true;
    engine.Step();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"until"}));
}

TEST_F(Coroutines, ExceptionEndsOnlyThatCoroutineAndIsLogged) {
    LogCapture capture;
    r.StartCoroutine(r.Throws());
    r.StartCoroutine(r.Frames());
    engine.Step(3);
    // The log entry names the object and carries the exception's text. The coroutine started after
    // the faulty one still leaves all its three marks.
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"coroutine", "Runner", "fault in coroutine"}));
    EXPECT_EQ(r.trace.size(), 3u);
}

TEST_F(Coroutines, OwnerDestroyedByAWaitPredicateEndsTheCoroutineBeforeItResumes) {
    std::vector<std::string> out;  // outlives the behaviour
    const std::function<void()> destroyOwner = [this] { DestroyImmediate(go); };
    r.StartCoroutine(r.UntilDoing(&destroyOwner, out));
    engine.Step(3);
    // The predicate reported the wait over, yet the code after it did not run, because the owner
    // was gone by then.
    EXPECT_TRUE(out.empty());
}

TEST_F(Coroutines, FaultsAreLoggedWhetherOrNotTheOwnerSurvives) {
    LogCapture capture;
    std::vector<std::string> out;
    // An int is no std::exception, so the fault must be logged without a text to quote.
    const std::function<void()> fail = [] { throw 3; };
    r.StartCoroutine(r.UntilDoing(&fail, out));
    engine.Step();
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"coroutine wait", "Runner"}));
    EXPECT_TRUE(out.empty());

    // The failed wait ended only its own coroutine, so the behaviour can still start this one.
    // When it throws, the log says "a destroyed object" in place of the name.
    r.StartCoroutine(r.KillsOwnerThenThrows(go));
    engine.Step(2);
    EXPECT_TRUE(capture.Has(LogLevel::Error, {"coroutine", "a destroyed object", "after the end"}));
}

TEST_F(Coroutines, ABehaviourBeingDestroyedCannotStartOne) {
    // A child's OnDestroy runs while its parent's behaviours are already on their way out.
    struct Child : Behaviour {
        Runner* parentRunner = nullptr;
        CoroutineId* result = nullptr;
        void OnDestroy() override { *result = parentRunner->StartCoroutine(parentRunner->Frames()); }
    };
    LogCapture capture;
    // Starts non-zero, so an empty id afterwards proves that OnDestroy ran and that the start was
    // refused.
    CoroutineId got{99};
    auto& child = GameObject::Create("Child", &go).AddComponent<Child>();
    child.parentRunner = &r;
    child.result = &got;
    DestroyImmediate(go);
    EXPECT_FALSE(got);
    EXPECT_TRUE(capture.Has(LogLevel::Warning, {"being destroyed"}));
    engine.Step(2);  // nothing may run for the freed behaviour (ASan)
}

TEST_F(Coroutines, InactiveObjectCannotStartOne) {
    LogCapture capture;
    go.SetActive(false);
    EXPECT_FALSE(r.StartCoroutine(r.Frames()));
    // The refused coroutine did not even run to its first wait, where Frames would have left
    // frame0.
    EXPECT_TRUE(r.trace.empty());
    EXPECT_TRUE(capture.Has(LogLevel::Warning, {"inactive"}));
}

}  // namespace
}  // namespace engine
