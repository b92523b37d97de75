// ruduvari1: the graphics library's one public header.
#pragma once

// requesters: yes/no, forms, file dialog
#include "requester.h"
