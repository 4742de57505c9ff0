package qel.utils;

// Loads the game's JNI library in a real JVM and exercises both directions of the bridge.
// Exits with 1 on the first failed check.
public final class JvmBridgeTest {
    private static int checks = 0;

    private JvmBridgeTest() {}

    private static void expect(boolean condition, String what) {
        ++checks;
        if (!condition) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
    }

    private static String lastCall() {
        return QelUtils.calls.isEmpty() ? "" : QelUtils.calls.get(QelUtils.calls.size() - 1);
    }

    public static void main(String[] args) {
        // Loading the game's library installs this class as the host.
        QelUtils.answers.put(18, "4.5.6");
        QelUtils.answers.put(114, "雪 \uD83C\uDF38");

        BridgeProbe.sendVoid(1, "https://example.org/ü");
        expect(lastCall().equals("void 1 https://example.org/ü"), "cpp_actionvoid: " + lastCall());

        expect("4.5.6".equals(BridgeProbe.ask(18, "")), "cpp_action_retstring answer");
        expect(lastCall().equals("retstring 18 "), "cpp_action_retstring call: " + lastCall());
        expect("雪 \uD83C\uDF38".equals(BridgeProbe.ask(114, "key")), "text outside the BMP");
        expect("".equals(BridgeProbe.ask(77, "")), "a null answer arrives as empty");
        expect("".equals(BridgeProbe.ask(666, "")), "a host exception gives an empty answer");

        BridgeProbe.sendWithCallback(3, 3105, "Title|Start over?");
        expect(lastCall().equals("callback 3 3105 Title|Start over?"),
               "cpp_actionvoid_callback: " + lastCall());

        QelUtils.cppcallback(3105, "Yes \uD83C\uDF38", 3);
        expect("".equals(BridgeProbe.lastAnswer()), "the answer waits for the frame");
        BridgeProbe.runFrame();
        expect(("3105:Yes \uD83C\uDF38").equals(BridgeProbe.lastAnswer()),
               "cppcallback reached the pending function: " + BridgeProbe.lastAnswer());

        QelUtils.cppcallback(7, null, 3);
        BridgeProbe.runFrame();
        expect("7:".equals(BridgeProbe.lastAnswer()), "a null text arrives as empty");

        expect("".equals(QelUtils.javaActionRetString(39)), "javaActionRetString(39)");
        expect("".equals(QelUtils.javaActionRetString(5)), "javaActionRetString(5)");

        int before = QelUtils.calls.size();
        expect("".equals(BridgeProbe.askEmptyHost()), "a host without methods answers empty");
        expect(QelUtils.calls.size() == before, "nothing reached another class");

        System.out.println("JVM bridge test: " + checks + " checks passed");
    }
}
