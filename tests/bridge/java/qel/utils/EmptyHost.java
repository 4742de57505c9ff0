package qel.utils;

// A host class without any of the bridge's methods.
public final class EmptyHost {
    private EmptyHost() {}
}
