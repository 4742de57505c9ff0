// The library's JNI surface: installing the Java host when the JVM loads the library, and the
// two native methods of qel.utils.QelUtils through which the host answers.
#include <jni.h>

#include <memory>

#include "engine/base/Log.h"
#include "hosts/android/JniBridgeHost.h"
#include "hosts/android/JniText.h"
#include "platform/NativeBridge.h"

namespace {
constexpr const char* kTag = "QelUtils";
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Found here, with the class loader that loads the library: later calls may come from
    // threads whose loader does not know the class.
    jclass hostClass = env->FindClass(JniBridgeHost::kClassName);
    if (!hostClass) {
        env->ExceptionClear();
        engine::logError(kTag, "%s is missing: the bridge stays without host",
                         JniBridgeHost::kClassName);
        return JNI_VERSION_1_6;
    }
    NativeBridge::setHost(std::make_shared<JniBridgeHost>(vm, env, hostClass));
    env->DeleteLocalRef(hostClass);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_qel_utils_QelUtils_cppcallback(JNIEnv* env, jclass, jint value,
                                                           jstring text, jint kind) {
    NativeBridge::cppcallback(value, JniText::fromJava(env, text), kind);
}

JNIEXPORT jstring JNICALL Java_qel_utils_QelUtils_javaActionRetString(JNIEnv* env, jclass,
                                                                      jint code) {
    return JniText::toJava(env, NativeBridge::javaActionRetString(code));
}

}  // extern "C"
