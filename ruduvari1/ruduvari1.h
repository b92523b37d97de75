// ruduvari1: the graphics library's one public header.
#pragma once
