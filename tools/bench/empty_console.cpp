// A console program that does nothing: the start-up cost a Windows console program pays
// under Wine, the baseline against which velcast's print is measured.
int main() {
    return 0;
}
