#pragma once
// The program's start: first-run values, then the splash.

void Main();
