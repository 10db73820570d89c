// The program's entry: hands over to the platform layer's start-up.

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 0;
}
