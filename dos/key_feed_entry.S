/* Timer-tick entry of KEYFEED's resident part, on INT 1Ch.

   The handler that held the vector before runs first; then key_feed_tick
   (C++) runs on KEYFEED's own stack in its own data segment, unless a tick
   arrives while the last one is still being answered. Every register of
   the interrupted program comes back as it was. */

        .code16
        .section .text.key_feed_entry, "ax", @progbits

        .globl  key_feed_int1c
key_feed_int1c:
        pushfw
        lcallw  *%cs:key_feed_previous
        cmpb    $0, %cs:busy
        jne     1f
        movb    $1, %cs:busy
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        movw    %ss, %cs:caller_ss
        movl    %esp, %cs:caller_esp
        movw    %cs:key_feed_ds, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %ss
        movl    $stack_top, %esp
        cld
        calll   key_feed_tick
        movw    %cs:caller_ss, %ss
        movl    %cs:caller_esp, %esp
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        movb    $0, %cs:busy
1:      iret

        .balign 4
        .globl  key_feed_previous
key_feed_previous:                      /* offset, segment */
        .long   0
caller_esp:
        .long   0
caller_ss:
        .word   0
        .globl  key_feed_ds
key_feed_ds:
        .word   0
busy:
        .byte   0

        .section .bss.key_feed_entry, "aw", @nobits
        .balign 4
stack:
        .skip   1024
stack_top:

        .section .note.GNU-stack, "", @progbits
