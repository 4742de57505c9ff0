/*
 * Passes calls from C++ to static methods of a Java host class through JNI. Each action gets the
 * environment of the calling thread, looks the method up by name and signature, converts the text,
 * makes the call, clears an exception the host threw and frees its local references. A missing
 * environment or method ends the action quietly for the caller, with an empty string where an
 * answer was due.
 */
#include "hosts/android/JniBridgeHost.h"

#include "engine/base/Log.h"
#include "hosts/android/JniText.h"

namespace {
constexpr const char* kTag = "QelUtils";
constexpr jint kJniVersion = JNI_VERSION_1_6;
}  // namespace

// A local class reference dies when the native call that received it returns, so a global one is
// made and held until the destructor.
JniBridgeHost::JniBridgeHost(JavaVM* vm, JNIEnv* env, jclass hostClass)
    : _vm(vm), _class(static_cast<jclass>(env->NewGlobalRef(hostClass))) {}

JniBridgeHost::~JniBridgeHost() {
    JNIEnv* env = environment();
    if (env && _class) env->DeleteGlobalRef(_class);
}

void JniBridgeHost::actionVoid(int code, const std::string& text) {
    JNIEnv* env = environment();
    if (!env) return;
    jmethodID method = findMethod(env, "cpp_actionvoid", "(ILjava/lang/String;)V");
    if (!method) return;
    jstring javaText = JniText::toJava(env, text);
    env->CallStaticVoidMethod(_class, method, static_cast<jint>(code), javaText);
    // A pending Java exception forbids most further JNI calls, so it is cleared straight after the
    // call.
    clearException(env, "cpp_actionvoid");
    // Freed by hand, because on a thread that does not return to Java local references would pile
    // up.
    env->DeleteLocalRef(javaText);
}

void JniBridgeHost::actionVoidCallback(int kind, int value, const std::string& text) {
    JNIEnv* env = environment();
    if (!env) return;
    jmethodID method = findMethod(env, "cpp_actionvoid_callback", "(IILjava/lang/String;)V");
    if (!method) return;
    jstring javaText = JniText::toJava(env, text);
    env->CallStaticVoidMethod(_class, method, static_cast<jint>(kind), static_cast<jint>(value),
                              javaText);
    clearException(env, "cpp_actionvoid_callback");
    env->DeleteLocalRef(javaText);
}

std::string JniBridgeHost::actionRetString(int code, const std::string& text) {
    JNIEnv* env = environment();
    if (!env) return "";
    jmethodID method =
        findMethod(env, "cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;");
    if (!method) return "";
    jstring javaText = JniText::toJava(env, text);
    auto answer = static_cast<jstring>(
        env->CallStaticObjectMethod(_class, method, static_cast<jint>(code), javaText));
    std::string result;
    // After an exception there is no valid answer, so the text is read only when none was pending.
    if (!clearException(env, "cpp_action_retstring")) result = JniText::fromJava(env, answer);
    if (answer) env->DeleteLocalRef(answer);
    env->DeleteLocalRef(javaText);
    return result;
}

JNIEnv* JniBridgeHost::environment() const {
    JNIEnv* env = nullptr;
    jint status = _vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    // A thread started in C++ is unknown to the Java machine until it is attached; the status of
    // that attempt then replaces the first.
    if (status == JNI_EDETACHED) {
#ifdef __ANDROID__
        // Android's header declares this parameter as JNIEnv**, the desktop one as void**, hence
        // the two forms.
        status = _vm->AttachCurrentThread(&env, nullptr);
#else
        status = _vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    }
    if (status != JNI_OK || !env) {
        engine::logError(kTag, "no Java environment for this thread");
        return nullptr;
    }
    return env;
}

jmethodID JniBridgeHost::findMethod(JNIEnv* env, const char* name, const char* signature) const {
    jmethodID method = _class ? env->GetStaticMethodID(_class, name, signature) : nullptr;
    if (!method) {
        // NoSuchMethodError is expected of hosts that do not offer the method.
        env->ExceptionClear();
        engine::logDebug(kTag, "%s: the host has no such method", name);
    }
    return method;
}

// Returns true when an exception was pending, which tells the caller not to use the result.
bool JniBridgeHost::clearException(JNIEnv* env, const char* method) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::logError(kTag, "%s: the host threw an exception", method);
    return true;
}
