#pragma once

#include <jni.h>

#include <string>

// Texts between the game (UTF-8) and Java (UTF-16). Through UTF-16 rather than the JVM's
// modified UTF-8, so characters outside the basic plane and broken input arrive intact or
// as U+FFFD instead of upsetting the JVM.
class JniText {
public:
    // A new local reference, or null when the JVM is out of memory.
    static jstring toJava(JNIEnv* env, const std::string& text);
    // "" for a null string.
    static std::string fromJava(JNIEnv* env, jstring text);
};
