package qel.utils;

// The game side of the JVM test: sends actions through the bridge and runs frames.
public final class BridgeProbe {
    static {
        System.loadLibrary("bridge_jni_probe");
    }

    private BridgeProbe() {}

    public static native void sendVoid(int code, String text);

    // The answer, when it comes, is recorded as "value:text".
    public static native void sendWithCallback(int kind, int value, String text);

    public static native String ask(int code, String text);

    public static native void runFrame();

    public static native String lastAnswer();

    // Runs the three actions against EmptyHost; answers what the text action answered.
    public static native String askEmptyHost();
}
