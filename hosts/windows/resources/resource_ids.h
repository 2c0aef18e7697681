// Resource numbers shared by the resource script and the code. Plain defines: the resource
// compiler reads this file too.
#pragma once

#define kAppIconId 101
