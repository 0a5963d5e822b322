/* Calls into the BIOS, DOS and resident drivers with every register set
   from a pc::Regs and read back into it, flags included.

     void real_interrupt(pc::Regs* r, uint32_t vector);     INT vector
     void real_far_call(pc::Regs* r, uint32_t seg_off);     CALL FAR seg:off
     void real_handler_call(pc::Regs* r, uint32_t seg_off); PUSHF, CALL FAR:
                                                            an interrupt handler
                                                            called by address
     void real_exec(pc::Regs* r);                           INT 21h for EXEC
                                                            (AX=4B00h)

   pc::Regs is ten words: AX BX CX DX SI DI BP DS ES FLAGS. The caller's
   32-bit registers and segment registers all come back unchanged, so the
   compiled code can keep anything anywhere across a call; whatever the
   callee does to DS, the program's DS is SS again afterwards.

   The interrupt number and the far address are written into this code
   segment (real mode lets code write its own segment); the jump after the
   write empties the prefetch queue of older processors. */

        .code16

        .set    R_AX, 0
        .set    R_BX, 2
        .set    R_CX, 4
        .set    R_DX, 6
        .set    R_SI, 8
        .set    R_DI, 10
        .set    R_BP, 12
        .set    R_DS, 14
        .set    R_ES, 16
        .set    R_FLAGS, 18

/* Loads the registers from the Regs at 8(%ebp), keeping its address on the
   stack for RESULTS. */
.macro  LOAD_REGS
        movl    8(%ebp), %ebx
        pushw   %bx
        movw    R_ES(%bx), %es
        movw    R_AX(%bx), %ax
        movw    R_CX(%bx), %cx
        movw    R_DX(%bx), %dx
        movw    R_SI(%bx), %si
        movw    R_DI(%bx), %di
        movw    R_BP(%bx), %bp
        pushw   R_DS(%bx)
        movw    R_BX(%bx), %bx
        popw    %ds
.endm

/* Stores what the callee left back into the Regs and returns. */
.macro  RESULTS
        pushfw
        cld
        pushw   %ds
        pushw   %bx
        movw    %ss, %bx
        movw    %bx, %ds
        movw    %sp, %bx
        movw    6(%bx), %bx             /* the Regs, under BX, DS and FLAGS */
        movw    %ax, R_AX(%bx)
        movw    %cx, R_CX(%bx)
        movw    %dx, R_DX(%bx)
        movw    %si, R_SI(%bx)
        movw    %di, R_DI(%bx)
        movw    %bp, R_BP(%bx)
        movw    %es, R_ES(%bx)
        popw    R_BX(%bx)
        popw    R_DS(%bx)
        popw    R_FLAGS(%bx)
        addw    $2, %sp
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        popl    %ebp
        retl
.endm

.macro  ENTER
        pushl   %ebp
        movl    %esp, %ebp
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
.endm

        .section .text.real_mode_calls, "ax", @progbits

        .globl  real_interrupt
real_interrupt:
        ENTER
        movb    12(%ebp), %al
        movb    %al, %cs:interrupt_instruction + 1
        jmp     1f
1:      LOAD_REGS
interrupt_instruction:
        int     $0x00
        RESULTS

        .globl  real_far_call
real_far_call:
        ENTER
        movl    12(%ebp), %eax
        movl    %eax, %cs:far_target
        LOAD_REGS
        lcallw  *%cs:far_target
        RESULTS

        .globl  real_handler_call
real_handler_call:
        ENTER
        movl    12(%ebp), %eax
        movl    %eax, %cs:far_target
        LOAD_REGS
        pushfw
        cli
        lcallw  *%cs:far_target
        RESULTS

        .balign 4
far_target:
        .long   0

/* DOS 2 comes back from EXEC with SS:SP lost, and the program that ran may
   leave the high half of ESP set: both are kept in the code segment across
   the call and put back before anything touches the stack. The program
   started runs on a stack of its own, so one place is enough. In a section
   of its own: only the program that starts another links it. */
        .section .text.real_exec, "ax", @progbits

        .globl  real_exec
real_exec:
        ENTER
        LOAD_REGS
        movw    %ss, %cs:saved_ss
        movl    %esp, %cs:saved_esp
        int     $0x21
        movw    %cs:saved_ss, %ss       /* no interrupt comes in between */
        movl    %cs:saved_esp, %esp
        RESULTS

        .balign 4
saved_esp:
        .long   0
saved_ss:
        .word   0

        .section .note.GNU-stack, "", @progbits
