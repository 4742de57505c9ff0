// Natives of qel.utils.BridgeProbe: the game side of the JVM test, linked against the game's
// JNI library so both share one bridge.
#include <jni.h>

#include <string>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "hosts/android/JniBridgeHost.h"
#include "hosts/android/JniText.h"
#include "platform/NativeBridge.h"

namespace {

// Lives across native calls, because the answer is stored during one call from Java and read in
// another.
std::string& lastAnswer() {
    static std::string answer;
    return answer;
}

// Static because the engine is given a pointer to it, which has to stay valid after the native
// call returns.
engine::ManualClock& probeClock() {
    static engine::ManualClock manual;
    return manual;
}

}  // namespace

extern "C" {

// The JVM finds this function by its exported name, built from package, class and method, so a
// rename on the Java side must be repeated here.
JNIEXPORT void JNICALL Java_qel_utils_BridgeProbe_sendVoid(JNIEnv* env, jclass, jint code,
                                                           jstring text) {
    NativeBridge::callaction_void(code, JniText::fromJava(env, text));
}

JNIEXPORT void JNICALL Java_qel_utils_BridgeProbe_sendWithCallback(JNIEnv* env, jclass, jint kind,
                                                                   jint value, jstring text) {
    // The callback stores value and text as one string: 3 with "Yes" is kept as "3:Yes".
    NativeBridge::callaction_void_callback(
        kind, value, JniText::fromJava(env, text), [](int answerValue, const char* answerText) {
            lastAnswer() = std::to_string(answerValue) + ":" + answerText;
        });
}

JNIEXPORT jstring JNICALL Java_qel_utils_BridgeProbe_ask(JNIEnv* env, jclass, jint code,
                                                         jstring text) {
    return JniText::toJava(env,
                           NativeBridge::callaction_retstr(code, JniText::fromJava(env, text)));
}

JNIEXPORT void JNICALL Java_qel_utils_BridgeProbe_runFrame(JNIEnv*, jclass) {
    engine::Clock::install(&probeClock());
    // Each frame moves time on by a fixed 16 ms, so the outcome does not depend on how fast the
    // test runs.
    probeClock().advanceMillis(16);
    engine::Director::getInstance()->mainLoop();
}

JNIEXPORT jstring JNICALL Java_qel_utils_BridgeProbe_lastAnswer(JNIEnv* env, jclass) {
    return JniText::toJava(env, lastAnswer());
}

// Builds a separate host on another Java class, sends it one action of each kind, and returns the
// last answer only if no exception is pending.
JNIEXPORT jstring JNICALL Java_qel_utils_BridgeProbe_askEmptyHost(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    jclass emptyClass = env->FindClass("qel/utils/EmptyHost");
    // A failed lookup leaves its own exception pending, which Java sees when this returns.
    if (!emptyClass) return nullptr;
    JniBridgeHost host(vm, env, emptyClass);
    host.actionVoid(1, "x");
    host.actionVoidCallback(3, 1, "x");
    const std::string answer = host.actionRetString(18, "x");
    // Deleting a local reference is permitted while an exception is pending, so it can come before
    // the check.
    env->DeleteLocalRef(emptyClass);
    // A pending exception would make the JVM throw on return.
    return env->ExceptionCheck() ? nullptr : JniText::toJava(env, answer);
}

}  // extern "C"
