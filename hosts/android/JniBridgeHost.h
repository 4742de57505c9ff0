#pragma once

#include <jni.h>

#include <string>

#include "platform/NativeBridgeHost.h"

// The Android host: each action calls a static method of the Java class "qel/utils/QelUtils".
// A missing method drops the action (an empty answer); a Java exception is cleared and
// logged, never left pending in the JVM.
class JniBridgeHost : public NativeBridgeHost {
public:
    static constexpr const char* kClassName = "qel/utils/QelUtils";

    // Keeps a global reference to `hostClass`.
    JniBridgeHost(JavaVM* vm, JNIEnv* env, jclass hostClass);
    ~JniBridgeHost() override;
    JniBridgeHost(const JniBridgeHost&) = delete;
    JniBridgeHost& operator=(const JniBridgeHost&) = delete;

    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int kind, int value, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

private:
    // The calling thread's environment, attaching the thread when needed; null on failure.
    JNIEnv* environment() const;
    jmethodID findMethod(JNIEnv* env, const char* name, const char* signature) const;
    static bool clearException(JNIEnv* env, const char* method);

    JavaVM* _vm;
    jclass _class;
};
