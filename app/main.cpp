// Placeholder entry point until the runner lands; replaced by the headless and window runner.
int main() { return 0; }
