#include <cstdio>

int main(int, char**) {
    std::puts("packwise: the game is not built yet");
    return 0;
}
