// A library named like the record module that lacks its entry point.
extern "C" int picoram_something_else() { return 0; }
