// Wrong: names the first endpoint of every segment, as if no two touched.
#include <cstdio>

int main()
{
    int n = 0;
    if (std::scanf("%d", &n) != 1 || n < 0)
        n = 0;
    std::printf("%d\n", n);
    for (int i = 0; i < n; ++i) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (std::scanf("%d %d %d %d", &x1, &y1, &x2, &y2) != 4)
            break;
        std::printf("%d %d\n", x1, y1);
    }
}
