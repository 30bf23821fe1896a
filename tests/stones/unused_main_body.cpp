// The library's process entry refers to a main body; test binaries bring
// their own main and never run it, so an empty one satisfies the link.
void main_body() {}
