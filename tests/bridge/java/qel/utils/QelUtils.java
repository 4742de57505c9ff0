package qel.utils;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// A stand-in for the Android host's class: the three static methods the game calls record
// what they receive and answer from a table; the natives are the game's entry points.
public final class QelUtils {
    static {
        System.loadLibrary("vantelle_jni");
    }

    public static final List<String> calls = new ArrayList<>();
    public static final Map<Integer, String> answers = new HashMap<>();

    private QelUtils() {}

    public static void cpp_actionvoid(int code, String text) {
        calls.add("void " + code + " " + text);
    }

    public static void cpp_actionvoid_callback(int kind, int value, String text) {
        calls.add("callback " + kind + " " + value + " " + text);
    }

    public static String cpp_action_retstring(int code, String text) {
        calls.add("retstring " + code + " " + text);
        if (code == 666) throw new IllegalStateException("a host that fails");
        return answers.get(code);
    }

    public static native void cppcallback(int value, String text, int kind);

    public static native String javaActionRetString(int code);
}
