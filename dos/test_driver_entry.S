/* INT 33h entry of the resident test driver.

   Functions 0, 3, 4, 21h, 8000h, 8003h, 8005h, 8006h and 80FFh are answered by
   test_driver_extension (C++) on the driver's own stack in its own data
   segment; every other function, and a call that arrives while one is
   being answered, goes on to the mouse driver that held the vector before
   (test_driver_previous), registers untouched.

   The caller's 32-bit registers come back as they were, but for the 16-bit
   answers in AX, BX, CX, DX, SI, DI, BP, DS and ES. The variables the entry
   needs before DS is the driver's own live in this code segment. */

        .code16
        .section .text.test_driver_entry, "ax", @progbits

        .globl  test_driver_int33
test_driver_int33:
        cmpw    $0x0004, %ax
        jbe     mouse_function
        cmpw    $0x0021, %ax
        je      answer
        cmpw    $0x8000, %ax
        je      answer
        cmpw    $0x8003, %ax
        je      answer
        cmpw    $0x8005, %ax
        je      answer
        cmpw    $0x8006, %ax
        je      answer
        cmpw    $0x80FF, %ax
        je      answer
pass_on:
        ljmpw   *%cs:test_driver_previous

mouse_function:                         /* 0 to 4: all but 1 and 2 */
        cmpw    $0x0001, %ax
        je      pass_on
        cmpw    $0x0002, %ax
        je      pass_on
        jmp     answer

answer:
        cmpb    $0, %cs:busy
        jne     pass_on
        movb    $1, %cs:busy
        movw    %ds, %cs:caller_ds
        movw    %cs:test_driver_ds, %ds
        movw    %ax, test_driver_regs + 0
        movw    %bx, test_driver_regs + 2
        movw    %cx, test_driver_regs + 4
        movw    %dx, test_driver_regs + 6
        movw    %si, test_driver_regs + 8
        movw    %di, test_driver_regs + 10
        movw    %bp, test_driver_regs + 12
        movw    %cs:caller_ds, %ax
        movw    %ax, test_driver_regs + 14
        movw    %es, test_driver_regs + 16

        movw    %ss, %cs:caller_ss
        movl    %esp, %cs:caller_esp
        movw    %ds, %ax
        movw    %ax, %ss
        movl    $stack_top, %esp
        movw    %ax, %es
        pushal
        pushw   %fs
        pushw   %gs
        cld
        pushl   $test_driver_regs
        calll   test_driver_extension
        addl    $4, %esp
        popw    %gs
        popw    %fs
        popal

        movw    test_driver_regs + 0, %ax
        movw    test_driver_regs + 2, %bx
        movw    test_driver_regs + 4, %cx
        movw    test_driver_regs + 6, %dx
        movw    test_driver_regs + 8, %si
        movw    test_driver_regs + 10, %di
        movw    test_driver_regs + 12, %bp
        movw    test_driver_regs + 16, %es
        movw    %cs:caller_ss, %ss
        movl    %cs:caller_esp, %esp
        pushw   test_driver_regs + 14
        popw    %ds
        movb    $0, %cs:busy
        iret

        .balign 4
        .globl  test_driver_previous
test_driver_previous:                   /* offset, segment */
        .long   0
caller_esp:
        .long   0
caller_ss:
        .word   0
caller_ds:
        .word   0
        .globl  test_driver_ds
test_driver_ds:
        .word   0
busy:
        .byte   0

/* The registers of the call being answered (a pc::Regs) and the stack the
   answer runs on. */
        .section .bss.test_driver_entry, "aw", @nobits
        .balign 4
test_driver_regs:
        .skip   20
stack:
        .skip   1024
stack_top:

        .section .note.GNU-stack, "", @progbits
