/*
 * Draws the side panels and pause veil first, then the menu over them.
 */
#pragma once
void DrawSidePanel();
void RunPauseMenu();
